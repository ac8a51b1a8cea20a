// Forms/SandboxForm.h -- the sandbox set-up screen: the player steps through the sandbox maps,
// chooses up to three goals and a deadline, and starts the mission.
#pragma once

#include <cstdint>
#include <string_view>

#include "EngineGuiButtons.h"

class TGuiControlButtonBump;

// The longest deadline the set-up takes, in minutes (99:59).
constexpr std::int32_t MaxDeadlineMinutes = 5999;

// The deadline a player typed, in minutes: Typed without blanks and control characters at either
// end is read as "hours:minutes" (split at the first ":") or as plain minutes; each part is a
// decimal number or counts as 0, and a part too long for 32 bits counts as the nearer end of
// that range. The sum is made without overflow and kept within 0..MaxDeadlineMinutes; 0 means no
// deadline.
std::int32_t DeadlineMinutesFromText(std::string_view Typed);

// The screen registered as "Sandbox". It keeps no mission: Show puts a fresh mission into the
// current profile's spare slot and makes it active; the buttons change that mission, and its
// map, panes (not live) and counters read it afresh every frame. "Start" (Enter) moves it into the
// profile's sandbox slot and goes to the mission screen; "Cancel" (Escape) returns to the menu and
// leaves the unstarted mission in the spare slot. The goals and the deadline stay set when the
// map changes.
class TGuiFormSandbox : public TGuiForm {
 public:
  static constexpr int ControlCount = 37;
  static constexpr int FirstMap = 25;  // the sandbox maps are scenarios 25..48
  static constexpr int LastMap = 48;
  static constexpr int MaxGoals = 3;
  static constexpr int HelpPageCount = 4;

  TGuiFormSandbox();
  ~TGuiFormSandbox() override;

  // Shows the controls, gives the help dialog the sandbox pages, sets a fresh mission up on the
  // first sandbox map and makes it active.
  void Show() override;
  // Takes input; on a profile's first visit the help opens by itself (once per profile).
  void Activate() override;
  // Enables the buttons after the active mission (its map and goals), then updates the controls.
  void Update() override;

  // With an active mission, sets the mission being set up on sandbox map N, kept within 25..48.
  void SetMap(int N);
  // The input dialog's answer: the active mission's deadline becomes the typed time
  // (DeadlineMinutesFromText of Input->InputText), without a star time. Nothing without an active
  // mission.
  void SetDeadlineFromInput();

 private:
  TGuiControlButtonBump* SetDeadline;
  TGuiControlButtonBump* AddGoal;
  TGuiControlButtonBump* RemoveGoal;
  TGuiControlButtonBump* PrevMap;
  TGuiControlButtonBump* NextMap;

  // The eight buttons, on ClickPress only.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};
