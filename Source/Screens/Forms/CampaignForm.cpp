// Forms/CampaignForm.cpp -- the campaign screen: its controls, the view and selection it takes
// from the profile, the queue of congratulations and its two buttons.
#include "Forms/CampaignForm.h"

#include <algorithm>
#include <array>
#include <memory>

#include "Languages.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"
#include "Widgets/ScenarioIcons.h"

namespace {

constexpr std::int32_t kPanelZ = -1000;
constexpr std::int32_t kViewZ = -500;
constexpr std::int32_t kArrowZ = 1000;
constexpr int kArrowAboveLeft = 0;

// Each scenario's icon, from scenario 1 at the bottom left up the left edge, along the top and
// down the right edge to scenario 24 at the bottom right.
constexpr std::array<TVector, CampaignScenarioCount> kIconPlaces = {{
    {32, 660},   {32, 560},   {32, 460},   {32, 360},   {32, 260},   {32, 160},
    {60, 60},    {160, 32},   {260, 32},   {360, 32},   {460, 32},   {560, 32},
    {660, 32},   {760, 32},   {860, 32},   {960, 32},   {1060, 32},  {1160, 60},
    {1188, 160}, {1188, 260}, {1188, 360}, {1188, 460}, {1188, 560}, {1188, 660},
}};

}  // namespace

TGuiFormCampaign::TGuiFormCampaign() : TGuiForm(std::string(ScreenName::Campaign)) {
  AddControl(std::make_unique<TGuiControlPicture>("", kPanelZ, 0.0f, 0.0f, DesignWidth,
                                                  DesignHeight, "FormPanel", 0));
  View = AddControl(
      std::make_unique<TGuiControlPicture>("View", kViewZ, 130, 130, 1020, 540, "Blank", 0));
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    const TVector Place = IconPlace(N);
    AddControl(std::make_unique<TGuiControlScenarioIcon>(N, 0, Place.X, Place.Y));
  }
  const TClickHandler Click = ClickHandler(this, &TGuiFormCampaign::ButtonClick);
  EnterControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Start", 0, 430, 715, Click, sidButtonStart, TBumpStyle::Narrow));
  EscapeControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Cancel", 0, 650, 715, Click, sidButtonCancel, TBumpStyle::Narrow));
  AddControl(std::make_unique<TGuiControlRecommendedArrow>(kArrowZ));
}

TGuiFormCampaign::~TGuiFormCampaign() = default;

std::string TGuiFormCampaign::ViewFor(int HighestCompleted) {
  // One stage for every two scenarios, rounded up: 1-2 give the second, 23-24 the thirteenth.
  const int Completed = std::clamp(HighestCompleted, 0, CampaignScenarioCount);
  const int Stage = std::min(1 + (Completed + 1) / 2, ViewCount);
  return "View" + std::to_string(Stage);
}

TVector TGuiFormCampaign::IconPlace(int N) {
  if (!IsCampaignScenario(N)) return {0.0f, 0.0f};
  return kIconPlaces[static_cast<std::size_t>(N - 1)];
}

void TGuiFormCampaign::Show() {
  if (Players) {
    TPlayer& Player = Players->Current();
    View->SetTexture(ViewFor(Player.HighestCompleted()));
    // The first scenario not completed yet; the player may pick another open one.
    Player.SelectScenario(0);
    SelectInGroup(std::to_string(Player.CampaignScenario), TGuiControlScenarioIcon::GroupName);
  }
  TGuiForm::Show();
  SetRecommended("Start", kArrowAboveLeft);
}

void TGuiFormCampaign::Activate() {
  TGuiForm::Activate();
  if (!Players || !Players->Current().HasPendingMessage()) return;
  // The dialog empties one message when it is confirmed; closing it activates the screen again.
  if (TGui* Root = Owner()) {
    Root->ClearDialogRequest();
    Root->ShowDialog(ScreenName::Congratulations);
  }
}

void TGuiFormCampaign::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  TGui* Root = Owner();
  if (Sender.Name == "Start") {
    if (!Players) return;
    TPlayer& Player = Players->Current();
    // Only a scenario this screen offers is started.
    if (!IsCampaignScenario(Player.CampaignScenario) ||
        !Player.IsScenarioOpen(Player.CampaignScenario))
      Player.SelectScenario(0);
    Player.NewCampaignMission();
    if (Root) Root->StartTransition(ScreenName::Mission, "Image");
  } else if (Sender.Name == "Cancel") {
    if (Root) Root->StartTransition(ScreenName::Menu, "Image");
  }
}
