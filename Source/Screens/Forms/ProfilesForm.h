// Forms/ProfilesForm.h -- the profiles screen: up to six player profiles as a radio group, a new
// profile named through the name dialog, the current profile deleted, and back to the menu.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "EngineGuiButtons.h"

class TGuiControlButtonBumpSel;

// A typed profile name made usable: the blanks and control characters before and after it
// removed (the no-break space counts as a blank). An empty result means no name was given.
std::string ProfileNameFromInput(std::string_view Typed);

// The screen registered as "Profiles". It works on the game's profile list (Players) through its
// operations only and keeps no profile or mission of its own, so a profile deleted here leaves
// nothing behind that another screen could reach. Every dialog it opens comes after the previous
// one has closed: an answer that needs a follow-up dialog only sets a flag, and Activate, which
// runs when the closed dialog hands the input back, opens it.
class TGuiFormProfiles : public TGuiForm {
 public:
  static constexpr int MaxProfiles = 6;  // the slots of the screen, and so the most profiles

  TGuiFormProfiles();
  ~TGuiFormProfiles() override;

  bool NameTaken = false;     // the name just typed is taken: its message comes at Activate
  bool AskNameAgain = false;  // the name dialog is to open again at Activate

  // Clears both flags, fills the slots and recommends "New" while there are fewer than two
  // profiles (none otherwise), then shows the controls.
  void Show() override;
  // Takes input; then opens the message for a taken name, or the name dialog again, when asked.
  void Activate() override;

  // Slot i ("0".."5") shows profile i's name and is selected when that profile is current; slots
  // without a profile are hidden.
  void RefreshSlots();
  // The name dialog's answer: the typed name (ProfileNameFromInput) becomes a new profile that is
  // selected and saved, and "OK" is recommended. An empty name does nothing; a name some profile
  // has already (letter case counts) sets NameTaken.
  void CreateProfile();
  // The answer to the taken-name message: AskNameAgain.
  void AskNameAgainLater();
  // The answer to the delete question: the current profile goes, the first one becomes current,
  // and nothing is recommended. Never deletes the last profile.
  void DeleteProfile();

 private:
  std::array<TGuiControlButtonBumpSel*, MaxProfiles> Slots{};

  // How many profiles there are (0 without a profile list).
  int ProfileCount() const;
  // Opens the name dialog, answered by CreateProfile.
  void AskName();
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};
