// Dialogs/GoalDialog.h -- the dialog "Goal": the sandbox's goal picker, one link per goal kind, and
// the target the player types for the kinds that count something.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "EngineGuiButtons.h"

class TGuiControlButtonLink;

// The target a player typed for goal Kind (1..32): without blanks and control characters at
// either end, with every thousands separator and currency symbol of the language taken out, read
// as a decimal number (0 when it is none, the nearer end of the int range when it is too long)
// and kept within the kind's Minimum..Maximum. 0 for a kind outside the table.
std::int32_t GoalTargetFromText(std::string_view Typed, std::uint8_t Kind);

class TGuiDialogGoal : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out
  static constexpr int LinkCount = 32;     // goal kinds 1..32, one link each

  // "Goal", with its veil, panel, title, the links "1" to "32" and Cancel (also Escape).
  TGuiDialogGoal();

  std::uint8_t GoalKind = 0;  // the kind picked last, 0 = none since the dialog was shown

  // The form's Show; no kind picked; each link shows its goal kind's name and range, and is
  // enabled only while the shown mission exists and has no goal of that kind yet.
  void Show() override;
  // The input dialog's answer: the shown mission gets a goal of GoalKind with the typed target
  // (GoalTargetFromText of Input->InputText). Nothing without a picked kind or a mission.
  void SetGoalFromInput();

 private:
  std::array<TGuiControlButtonLink*, LinkCount> Links{};  // Links[n - 1] is goal kind n's

  // A link picks its kind: asks for the target through "Input", or adds the goal at once and
  // closes. Cancel closes. On ClickPress only.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
  // The shown mission gets the goal of Kind with Target, measured at once.
  static void AddGoalToShownMission(std::uint8_t Kind, std::int32_t Target);
};
