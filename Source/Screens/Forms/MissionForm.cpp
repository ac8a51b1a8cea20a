// Forms/MissionForm.cpp -- the game screen proper: its 67 controls, its shortcuts, the hold of
// the mission under dialogs, the end of a mission and the actions its dialogs confirm.
#include "Forms/MissionForm.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs/HelpDialog.h"
#include "Dialogs/MessageDialogs.h"
#include "EngineAudio.h"
#include "EngineInput.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Counters.h"
#include "Widgets/Icons.h"
#include "Widgets/MissionControls.h"
#include "Widgets/Pictures.h"
#include "Widgets/StageBubbles.h"

bool SavedPause = false;

namespace {

constexpr int kHelpPageCount = 9;
constexpr int kActionSlots = 25;

// The music of a mission: campaign scenarios alternate "Theme1" (odd) and "Theme2" (even),
// sandbox maps the other way round.
const char* MusicFor(const TMission& Mission) {
  const bool Odd = Mission.Scenario % 2 != 0;
  return Odd == Mission.IsCampaign() ? "Theme1" : "Theme2";
}

}  // namespace

TGuiFormMission::TGuiFormMission() : TGuiForm(std::string(ScreenName::Mission)) {
  AddMissionBackdrop(*this, true);
  AddControl(std::make_unique<TGuiControlPaneSounds>());
  std::array<TGuiControlActionIcon*, kActionSlots> Icons{};
  for (int Slot = 0; Slot < kActionSlots; ++Slot)
    Icons[Slot] = AddControl(std::make_unique<TGuiControlActionIcon>(Slot, 10));
  AddControl(std::make_unique<TGuiControlTime>(0));
  AddControl(std::make_unique<TGuiControlGoals>(0));
  AddControl(std::make_unique<TGuiControlMoney>(0));
  AddControl(std::make_unique<TGuiControlWood>(0));
  AddControl(std::make_unique<TGuiControlStone>(0));
  AddControl(std::make_unique<TGuiControlWorkers>(0));
  AddControl(std::make_unique<TGuiControlStats>(0));
  AddControl(std::make_unique<TGuiControlInfo>(0));
  AddControl(std::make_unique<TGuiControlRecommendedArrow>(1000));
  AddControl(std::make_unique<TGuiControlStage>());
  AddControl(std::make_unique<TGuiControlStageMessage>(990));
  AddControl(NewStageContinueLink(995));
  AddControl(NewStageSkipLink(995));

  // Escape asks whether to leave; Enter, Space and Pause toggle the pause; F1 and H open the help.
  EscapeControl = Icons[tcExit];
  EnterControl = Icons[tcPause];
  HelpControl = Icons[tcHelp];
  PauseControl = Icons[tcPause];
}

TGuiFormMission::~TGuiFormMission() = default;

void TGuiFormMission::Show() {
  TGuiForm::Show();
  std::vector<std::string> Pages;
  Pages.reserve(kHelpPageCount);
  for (int Page = 0; Page < kHelpPageCount; ++Page)
    Pages.push_back(StringTable[sidHelpRules1 + Page]);
  TGuiDialogHelp::SetPages(Pages);
  SavedPause = false;
  if (const TMission* Mission = ShownMission(); Mission && Audio)
    Audio->PlayMusic(MusicFor(*Mission));
}

void TGuiFormMission::Hide() {
  TGuiForm::Hide();
  if (TMission* Mission = ShownMission()) Mission->Paused = false;
}

void TGuiFormMission::Activate() {
  TGuiForm::Activate();
  EndAsked = false;
  TMission* Mission = ShownMission();
  if (!Mission) return;
  // The player's pause choice comes back first: a dialog opened below holds the mission again
  // once it takes the input, and keeps this choice for its own closing.
  Mission->Paused = SavedPause;
  if (Mission->StartText != 0 && !Mission->StartShown) {
    if (Gui) {
      Gui->ClearDialogRequest();
      Gui->ShowDialog(ScreenName::Start);
    }
  } else if (Mission->StageOpensLicenses()) {
    if (Gui) Gui->ShowDialog(ScreenName::Licenses);
  }
}

void TGuiFormMission::Deactivate() {
  TGuiForm::Deactivate();
  if (TMission* Mission = ShownMission()) {
    SavedPause = Mission->Paused;
    Mission->Paused = true;
  }
}

void TGuiFormMission::Update() {
  if (TMission* Mission = ShownMission()) {
    // The options in force, every frame: whatever changed them, the mission follows at once.
    Mission->Settings = CurrentMissionSettings();
    if (Active) {
      if (const int Code = Input ? Input->CheatCode() : 0; Code != 0) Mission->DebugCommand(Code);
      if (!Mission->GoalsReached && !Mission->DeadlinePassed) {
        EndAsked = false;
        Mission->Update(Input ? Input->FrameTime() : 0.0f);
      } else if (!EndAsked) {
        // Once: the dialog takes the input in the next frame, and a missing dialog is not asked
        // for again until the screen takes the input anew.
        EndAsked = true;
        AskEndDialog(*Mission);
      }
    } else {
      // Held: no time passes, but the mission's one-frame events are cleared.
      Mission->Update(0.0f);
    }
  }
  TGuiForm::Update();
}

void TGuiFormMission::AskEndDialog(const TMission& Mission) {
  if (Mission.GoalsReached) {
    if (Mission.IsCampaign()) {
      if (Gui) {
        Gui->ClearDialogRequest();
        Gui->ShowDialog(ScreenName::End);
      }
    } else {
      Tell(this, StringTable[sidMsgSandboxSuccess], FinishSandboxMission);
      if (Audio) Audio->PlaySound(this, "Gong");
    }
  } else {
    Tell(this, StringTable[sidMsgFailed], RestartShownMission);
  }
}

void RestartShownMission() {
  TMission* Mission = ShownMission();
  if (!Mission) return;
  Mission->Setup(Mission->Scenario);
  SavedPause = false;
  Players->Save();
}

void ExitMissionToMenu() {
  if (Players) Players->Save();
  if (Gui) Gui->StartTransition(ScreenName::Menu, "Image");
}

void FinishSandboxMission() {
  if (!Players) return;
  TPlayer& Player = Players->Current();
  // Only the won sandbox mission in front of the player is retired: a mission that replaced it
  // while the message was open (or a sandbox being set up) stays where it is.
  if (Player.SandboxMission && Player.ActiveMission == Player.SandboxMission.get() &&
      Player.SandboxMission->GoalsReached)
    Player.RetireSandboxMission();
  Players->Save();
  if (Gui) Gui->ShowForm(ScreenName::Menu);
}
