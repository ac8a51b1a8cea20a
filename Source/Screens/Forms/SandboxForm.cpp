// Forms/SandboxForm.cpp -- the sandbox set-up screen: its controls, the map steps, the goal and
// deadline buttons, the help shown once per profile and the start.
#include "Forms/SandboxForm.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs/HelpDialog.h"
#include "Dialogs/MessageDialogs.h"
#include "EngineInput.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Utils.h"
#include "Widgets/Buttons.h"
#include "Widgets/Counters.h"
#include "Widgets/MissionControls.h"
#include "Widgets/Pictures.h"

namespace {

// Kept 64 bits wide so the hours are multiplied in 64 bits rather than in int.
constexpr std::int64_t kMinutesPerHour = 60;

// The set-up buttons at the sides of the town, and the row at the bottom.
constexpr float kLeftColumn = 30;
constexpr float kMiddleColumn = 830;
constexpr float kRightColumn = 1050;
constexpr float kUpperRow = 110;
constexpr float kLowerRow = 540;
constexpr float kBottomRow = 720;
constexpr float kStartLeft = 320;
constexpr float kHelpLeft = 540;
constexpr float kCancelLeft = 760;

}  // namespace

std::int32_t DeadlineMinutesFromText(std::string_view Typed) {
  const std::string_view Text = TrimBlanks(Typed);
  // Only the first colon splits the text, so "1:2:3" has hours "1" and minutes "2:3", which then
  // reads as a decimal or counts as 0.
  const std::size_t Colon = Text.find(':');
  const std::string_view Hours =
      Colon == std::string_view::npos ? std::string_view() : Text.substr(0, Colon);
  // Without a colon, the whole text is minutes and the hours part is empty, which counts as 0:
  // "45" gives 45.
  const std::string_view Minutes = Colon == std::string_view::npos ? Text : Text.substr(Colon + 1);
  // Each part saturates at the ends of the int range; the sum is made in 64 bits, which holds
  // 61 of them, so it never overflows before it is clamped.
  const std::int64_t Total =
      static_cast<std::int64_t>(ReadDecimal(Minutes)) + kMinutesPerHour * ReadDecimal(Hours);
  // For example, "1:30" gives 30 + 60 × 1 = 90, and "100:00" gives 6000, which is clamped to 5999.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(Total, 0, MaxDeadlineMinutes));
}

// Every button shares one handler that tells them apart by Name, so each Name given here must
// match a branch in ButtonClick.
TGuiFormSandbox::TGuiFormSandbox() : TGuiForm(std::string(ScreenName::Sandbox)) {
  const TClickHandler Handler = ClickHandler(this, &TGuiFormSandbox::ButtonClick);
  const auto Button = [&](const char* Name, float Left, float Top, int CaptionId,
                          TBumpStyle Style) {
    return AddControl(
        std::make_unique<TGuiControlButtonBump>(Name, 0, Left, Top, Handler, CaptionId, Style));
  };
  AddMissionBackdrop(*this, false);
  AddControl(std::make_unique<TGuiControlTime>(0));
  AddControl(std::make_unique<TGuiControlGoals>(0));
  // The five buttons kept here are the ones Update enables or disables every frame.
  SetDeadline =
      Button("SetDeadline", kLeftColumn, kUpperRow, sidButtonSetDeadline, TBumpStyle::NarrowOrange);
  AddGoal = Button("AddGoal", kMiddleColumn, kUpperRow, sidButtonAddGoal, TBumpStyle::NarrowOrange);
  RemoveGoal =
      Button("RemoveGoal", kRightColumn, kUpperRow, sidButtonRemoveGoal, TBumpStyle::NarrowOrange);
  PrevMap = Button("PrevMap", kLeftColumn, kLowerRow, sidButtonPrevMap, TBumpStyle::NarrowOrange);
  NextMap = Button("NextMap", kRightColumn, kLowerRow, sidButtonNextMap, TBumpStyle::NarrowOrange);
  // Enter starts the mission and Escape cancels, through the same handler as a click.
  EnterControl = Button("Start", kStartLeft, kBottomRow, sidButtonStart, TBumpStyle::Narrow);
  HelpControl = Button("Help", kHelpLeft, kBottomRow, sidButtonHelp, TBumpStyle::Narrow);
  EscapeControl = Button("Cancel", kCancelLeft, kBottomRow, sidButtonCancel, TBumpStyle::Narrow);
}

TGuiFormSandbox::~TGuiFormSandbox() = default;

// SetMap does nothing without a shown mission, so the fresh sandbox set-up has to come before it.
void TGuiFormSandbox::Show() {
  TGuiForm::Show();
  std::vector<std::string> Pages;
  Pages.reserve(HelpPageCount);
  // The help pages are consecutive string ids, sidHelpSandbox1 and the three after it.
  for (int Page = 0; Page < HelpPageCount; ++Page)
    Pages.push_back(StringTable[sidHelpSandbox1 + Page]);
  TGuiDialogHelp::SetPages(Pages);
  if (Players) Players->Current().NewSandboxSetup();
  SetMap(FirstMap);
}

void TGuiFormSandbox::Activate() {
  TGuiForm::Activate();
  if (!Players) return;
  TPlayer& Player = Players->Current();
  if (Player.SandboxHelpShown) return;
  // The flag is set before the dialog opens; otherwise, when the closed help dialog hands the
  // input back, Activate would run again and reopen it.
  Player.SandboxHelpShown = true;
  if (TGui* Root = Owner()) Root->ShowDialog(ScreenName::Help);
}

void TGuiFormSandbox::Update() {
  const TMission* Mission = ShownMission();
  // Without a mission, Map and Goals fall back to 0, but every button below is disabled then
  // anyway.
  const std::int32_t Map = Mission ? Mission->Scenario : 0;
  const std::int32_t Goals = Mission ? Mission->GoalCount() : 0;
  SetDeadline->SetEnabled(Mission != nullptr);
  AddGoal->SetEnabled(Mission && Goals < MaxGoals);
  RemoveGoal->SetEnabled(Mission && Goals > 0);
  // On map 25, PrevMap is disabled; on 48, NextMap is; with three goals, AddGoal is.
  PrevMap->SetEnabled(Mission && Map > FirstMap);
  NextMap->SetEnabled(Mission && Map < LastMap);
  TGuiForm::Update();
}

void TGuiFormSandbox::SetMap(int N) {
  if (!ShownMission() || !Players) return;
  // The step is clamped, so SetMap(49) stays on map 48.
  Players->Current().SetSandboxMap(Clamp(N, FirstMap, LastMap));
}

void TGuiFormSandbox::SetDeadlineFromInput() {
  // The text is read even without a mission, which is checked only afterwards.
  const std::string Typed = Input ? Input->InputText() : std::string();
  const std::int32_t Minutes = DeadlineMinutesFromText(Typed);
  TMission* Mission = ShownMission();
  if (!Mission) return;
  // The star time is 0 and the typed minutes become the deadline. Settings and a zero-time update
  // follow, so the mission is measured again at once.
  Mission->SetTimes(0.0f, static_cast<float>(Minutes));
  Mission->Settings = CurrentMissionSettings();
  Mission->Update(0.0f);
}

void TGuiFormSandbox::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  TGui* Root = Owner();
  TMission* Mission = ShownMission();
  const std::string& Name = Sender.Name;
  if (Name == "SetDeadline") {
    Prompt(this, StringTable[sidInputDeadline], TTextKind::Duration,
           &TGuiFormSandbox::SetDeadlineFromInput);
  } else if (Name == "AddGoal") {
    if (Root) {
      Root->ClearDialogRequest();
      Root->ShowDialog(ScreenName::Goal);
    }
  } else if (Name == "RemoveGoal") {
    // Measured again at once: a reached goal taken away must not leave the mission won with no
    // goal at all when it starts.
    if (Mission) {
      Mission->RemoveGoal();
      Mission->Settings = CurrentMissionSettings();
      Mission->Update(0.0f);
    }
  } else if (Name == "PrevMap" || Name == "NextMap") {
    // A step past either end is clamped by SetMap, so it stays on the end map.
    if (Mission) SetMap(Mission->Scenario + (Name == "NextMap" ? 1 : -1));
  } else if (Name == "Start") {
    // StartSandbox runs before the transition, so the mission screen finds the set-up mission in
    // the profile's sandbox slot.
    if (Players) Players->Current().StartSandbox();
    if (Root) Root->StartTransition(ScreenName::Mission, "Image");
  } else if (Name == "Help") {
    if (Root) Root->ShowDialog(ScreenName::Help);
  } else if (Name == "Cancel") {
    // The unstarted mission stays in the spare slot; the next Show replaces it with a fresh
    // set-up.
    if (Root) Root->StartTransition(ScreenName::Menu, "Image");
  }
}
