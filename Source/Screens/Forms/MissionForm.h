// Forms/MissionForm.h -- the game screen proper: the town of the current profile's active
// mission with its map and panes, the action bar, the counters and panels and the tutorial
// overlay. While it takes input it advances the mission one frame per rendered frame; under a
// dialog or a transition the mission is held, and a won or lost mission opens its dialog.
#pragma once

#include "EngineGui.h"

class TMission;

// The mission's own pause choice while the screen is not the input target: Deactivate stores it
// (and holds the mission), Activate gives it back. Show and a restart clear it.
extern bool SavedPause;

// The screen registered as "Mission". It holds no mission state: every frame it and its controls
// ask for the shown mission afresh (ShownMission), so a mission replaced or retired while a dialog
// was open is never reached through an old pointer.
class TGuiFormMission : public TGuiForm {
 public:
  static constexpr int ControlCount = 67;

  TGuiFormMission();
  ~TGuiFormMission() override;

  // Shows the controls, gives the help dialog the rules pages, clears SavedPause and picks the
  // music from the scenario number.
  void Show() override;
  // Hides the controls; a pause the player set is dropped.
  void Hide() override;
  // Opens the start message (or the licences the tutorial asks for), then gives the mission back
  // the player's pause choice.
  void Activate() override;
  // Holds the mission (Paused) and keeps the player's pause choice in SavedPause.
  void Deactivate() override;
  // Feeds the debug chords, opens the end dialog or message, or advances the mission by the frame
  // time (by 0 while not the input target); then updates the controls. A won or lost mission asks
  // for its dialog once each time the screen takes the input, not in every frame.
  void Update() override;

 private:
  bool EndAsked = false;  // the mission's end has asked for its dialog since Activate

  // A won campaign mission opens "End"; a won sandbox the success message with "Gong"; a lost
  // mission the failure message.
  void AskEndDialog(const TMission& Mission);
};

// The dialog actions of the mission screen and its action icons, each reading the shown mission
// afresh and doing nothing that the mission in front of the player does not allow.
//
// Sets the shown mission up again from its scenario, clears SavedPause and saves the profiles.
void RestartShownMission();
// Saves the profiles and goes to the menu with the "Image" transition.
void ExitMissionToMenu();
// Retires the current profile's won sandbox mission (only when it is still the shown one), saves
// the profiles and shows the menu.
void FinishSandboxMission();
