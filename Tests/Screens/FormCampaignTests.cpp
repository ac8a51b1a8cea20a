// FormCampaignTests.cpp -- the campaign screen over a scratch profile on the Null platform, with
// every screen the game registers: its controls in order, the view and the open, locked,
// completed and selected icons for several profiles, the icons' look, sounds and round hit area,
// "Start" and "Cancel", and the pending congratulations shown one per activation by the real
// dialog.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ControlLayoutSupport.h"
#include "Dialogs/SpeechDialogs.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Forms/CampaignForm.h"
#include "Forms/MissionForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Screens.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"
#include "Widgets/ScenarioIcons.h"

namespace {

using Platform::TKey;

// Enough frames for a dialog's fade or a transition (0.3 s each way at 60 frames a second).
constexpr int kFadeFrames = 30;
constexpr int kTransitionFrames = 60;

constexpr TColor kOpenTint = 0xFF9922;
constexpr TColor kSelectedTint = 0xFFD6A7;  // 0xFF9922 60 % of the way to white
constexpr TColor kLockedTint = 0x999999;

void ExpectAt(TVector Actual, TVector Wanted) {
  EXPECT_FLOAT_EQ(Actual.X, Wanted.X);
  EXPECT_FLOAT_EQ(Actual.Y, Wanted.Y);
}

class FormCampaignTest : public TGuiTest {
 protected:
  TGuiFormCampaign* Screen = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
    RegisterScreens(*Gui, {});
    // The game's cursor replaced the fixture's: it follows the pointer from now on.
    Gui->SetCursor("Default");
    Screen = dynamic_cast<TGuiFormCampaign*>(Gui->Forms.Find("Campaign"));
    ASSERT_NE(Screen, nullptr);
    // The screens the buttons lead to and the transition they ask for, where the game has none.
    if (!Gui->Forms.Find("Menu")) Gui->AddForm(std::make_unique<TGuiForm>("Menu"));
    if (!Gui->Transitions.Find("Image")) Gui->AddTransition(std::make_unique<TInstantTransition>());
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    SavedPause = false;
    TGuiTest::TearDown();
  }

  TPlayer& Player() { return Players->Current(); }
  TGuiControlScenarioIcon& Icon(int N) {
    return static_cast<TGuiControlScenarioIcon&>(*Screen->FindControl(std::to_string(N)));
  }
  TGuiControlButton& Button(const char* Name) { return *Screen->FindButton(Name); }
  // The campaign screen shown and taking the input.
  void Open() {
    Gui->ShowForm("Campaign");
    Frame();
    ASSERT_EQ(Gui->ActiveForm(), Screen);
  }
  // Completes the scenarios of Completed, each with no star or trophy.
  void Complete(std::initializer_list<int> Completed) {
    for (int N : Completed)
      Player().SetProgress(N, {1, 0, 0});
  }
  // The pointer onto Control, a frame, and a click.
  void ClickOn(const TGuiControl& Control) {
    PointAt(Control);
    Frame();
    ClickMouse();
  }
  // The scenarios whose icons are selected.
  std::vector<int> Selected() {
    std::vector<int> Down;
    for (int N = 1; N <= CampaignScenarioCount; ++N)
      if (Icon(N).Down) Down.push_back(N);
    return Down;
  }
};

// ---- Registration and layout --------------------------------------------------------------------

// The game registers the campaign screen before the mission screen (each registration goes in
// front).
TEST_F(FormCampaignTest, TheGameRegistersTheCampaignScreenBeforeTheMissionScreen) {
  std::vector<std::string> Order;
  for (TContainerItem* Item = Gui->Forms.Last(); Item; Item = Item->Prev())
    Order.push_back(Item->Name);
  const auto Campaign = std::find(Order.begin(), Order.end(), "Campaign");
  const auto Mission = std::find(Order.begin(), Order.end(), "Mission");
  ASSERT_NE(Campaign, Order.end());
  ASSERT_NE(Mission, Order.end());
  EXPECT_LT(Campaign, Mission) << ::testing::PrintToString(Order);
}

struct TExpected {
  const char* Kind;
  std::string Name;
  float Left, Top, Width, Height;
  int Z;
  const char* Texture;
  int Frame;
  int CaptionId;
};

TEST_F(FormCampaignTest, TheScreenHasItsControlsInOrder) {
  // Up the left edge, along the top and down the right edge.
  const float Places[CampaignScenarioCount][2] = {
      {32, 660},   {32, 560},   {32, 460},   {32, 360},   {32, 260},   {32, 160},
      {60, 60},    {160, 32},   {260, 32},   {360, 32},   {460, 32},   {560, 32},
      {660, 32},   {760, 32},   {860, 32},   {960, 32},   {1060, 32},  {1160, 60},
      {1188, 160}, {1188, 260}, {1188, 360}, {1188, 460}, {1188, 560}, {1188, 660}};
  std::vector<TExpected> Expected = {
      {"Picture", "", 0, 0, 1280, 800, -1000, "FormPanel", 0, 0},
      {"Picture", "View", 130, 130, 1020, 540, -500, "Blank", 0, 0},
  };
  for (int N = 1; N <= CampaignScenarioCount; ++N)
    Expected.push_back({"Icon", std::to_string(N), Places[N - 1][0], Places[N - 1][1], 60, 60, 0,
                        "Buttons", 0, 0});
  Expected.push_back({"Bump", "Start", 430, 715, 200, 60, 0, "Buttons", 3, sidButtonStart});
  Expected.push_back({"Bump", "Cancel", 650, 715, 200, 60, 0, "Buttons", 3, sidButtonCancel});
  Expected.push_back({"Arrow", "", 0, 0, 64, 64, 1000, "", 0, 0});

  ASSERT_NO_FATAL_FAILURE(ExpectControlLayout(*Screen, Expected));
  EXPECT_EQ(Screen->Controls.Count(), TGuiFormCampaign::ControlCount);
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    SCOPED_TRACE(N);
    const TGuiControlScenarioIcon& Each = Icon(N);
    EXPECT_EQ(Each.Scenario, N);
    EXPECT_EQ(Each.Group, "Campaign");
    EXPECT_FALSE(Each.OnClick);
    EXPECT_EQ(Each.Color, kOpenTint);
    EXPECT_EQ(Each.GetCaption(), std::to_string(N));
  }
  EXPECT_EQ(Screen->EnterControl, Screen->FindControl("Start"));
  EXPECT_EQ(Screen->EscapeControl, Screen->FindControl("Cancel"));
}

TEST_F(FormCampaignTest, TheViewGrowsOneStageForEveryTwoScenarios) {
  const std::pair<int, const char*> Cases[] = {
      {0, "View1"},  {1, "View2"},   {2, "View2"},   {3, "View3"},   {4, "View3"},  {10, "View6"},
      {11, "View7"}, {22, "View12"}, {23, "View13"}, {24, "View13"}, {-3, "View1"}, {99, "View13"},
  };
  for (const auto& [Highest, View] : Cases)
    EXPECT_EQ(TGuiFormCampaign::ViewFor(Highest), View) << Highest;
}

// ---- What a profile sees ------------------------------------------------------------------------

struct TProfileCase {
  const char* What;
  std::set<int> Completed;
  std::set<int> Stars;
  std::set<int> Trophies;
  std::set<int> Open;
  const char* View;
  int Chosen;
};

TEST_F(FormCampaignTest, EachProfileSeesItsViewItsOpenAndLockedIconsAndItsNextScenario) {
  std::set<int> All, UpTo23;
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    All.insert(N);
    if (N < CampaignScenarioCount) UpTo23.insert(N);
  }
  const TProfileCase Cases[] = {
      {"a new profile", {}, {}, {}, {1}, "View1", 1},
      {"scenario 1 won", {1}, {}, {}, {1, 2}, "View2", 2},
      {"1..3 and 10 won", {1, 2, 3, 10}, {2, 10}, {3, 10}, {1, 2, 3, 4, 10, 11}, "View6", 4},
      {"1..23 won", UpTo23, {}, {}, All, "View13", 24},
      {"all won", All, {5}, {6}, All, "View13", 24},
  };
  for (const TProfileCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    for (int N = 1; N <= CampaignScenarioCount; ++N)
      Player().SetProgress(N, {static_cast<std::uint8_t>(Case.Completed.count(N)),
                               static_cast<std::uint8_t>(Case.Stars.count(N)),
                               static_cast<std::uint8_t>(Case.Trophies.count(N))});
    Player().CampaignScenario = 0;
    Open();
    EXPECT_EQ(Screen->View->Texture, Case.View);
    EXPECT_EQ(Player().CampaignScenario, Case.Chosen);
    EXPECT_EQ(Selected(), std::vector<int>{Case.Chosen});
    for (int N = 1; N <= CampaignScenarioCount; ++N) {
      SCOPED_TRACE(N);
      const TGuiControlScenarioIcon& Each = Icon(N);
      const bool Open = Case.Open.count(N) != 0;
      const bool Done = Case.Completed.count(N) != 0;
      EXPECT_EQ(Each.Enabled, Open);
      ASSERT_NE(Each.MarkSprite(), nullptr);
      // A lock on a closed scenario, a tick on a completed one, nothing on the next to play.
      EXPECT_EQ(Each.MarkSprite()->Visible(), !Open || Done);
      EXPECT_EQ(Each.MarkSprite()->Segment(), Open ? 43 : 44);
      EXPECT_EQ(Each.MarkSprite()->Texture()->Name, "ActionIcons");
      EXPECT_EQ(Each.StarSprite()->Visible(), Case.Stars.count(N) != 0);
      EXPECT_EQ(Each.TrophySprite()->Visible(), Case.Trophies.count(N) != 0);
      const TColor Tint = !Open ? kLockedTint : N == Case.Chosen ? kSelectedTint : kOpenTint;
      EXPECT_EQ(Each.MainSprite()->Color(), 0xFF000000 | Tint);
      EXPECT_FLOAT_EQ(Each.NumberText()->Alpha(), Open ? 1.0f : 0.5f);
      EXPECT_EQ(Each.NumberText()->Text(), std::to_string(N));
    }
    // The arrow points at "Start" from above left.
    EXPECT_EQ(Screen->Recommended, Screen->FindControl("Start"));
    EXPECT_EQ(Screen->RecommendedDirection, 0);
    Gui->CloseForm();
  }
}

TEST_F(FormCampaignTest, TheArrowShowsAboveLeftOfStart) {
  Open();
  Frame();
  const auto* Arrow = dynamic_cast<const TGuiControlRecommendedArrow*>(Screen->Controls.Last());
  ASSERT_NE(Arrow, nullptr);
  ASSERT_TRUE(Arrow->Shown);
  EXPECT_EQ(Arrow->ArrowSprite()->Segment(), 0);
  const TVector Start = Screen->FindControl("Start")->Position;
  EXPECT_LT(Arrow->Position.X, Start.X - 29);
  EXPECT_LT(Arrow->Position.Y, Start.Y - 29);
}

// The parts sit around the face at the form's scale and take its opacity.
TEST_F(FormCampaignTest, AnIconsPartsFollowTheFormsScaleAndOpacity) {
  Complete({1});
  Player().SetProgress(1, {1, 1, 1});
  Open();
  Screen->Scale = 0.5f;
  Screen->Origin = {10.0f, -20.0f};
  Screen->SetAlpha(0.5f);
  Frame();
  const TColor Half = 0x80000000;
  for (int N : {1, 3}) {
    SCOPED_TRACE(N);
    const TGuiControlScenarioIcon& Each = Icon(N);
    const TVector P = Each.GetScreenPosition();
    EXPECT_FLOAT_EQ(P.X, 10.0f + Each.Position.X * 0.5f);
    ExpectAt(Each.MainSprite()->Position(), P);
    EXPECT_FLOAT_EQ(Each.MainSprite()->Scale(), 0.5f);
    EXPECT_EQ(Each.MainSprite()->Color() & 0xFF000000, Half);
    ExpectAt(Each.HighlightSprite()->Position(), P);
    EXPECT_EQ(Each.HighlightSprite()->Color(), Half | 0xFFFFFF);
    ExpectAt(Each.NumberText()->Position(), P);
    EXPECT_FLOAT_EQ(Each.NumberText()->Zoom(), 0.5f);
    EXPECT_FLOAT_EQ(Each.NumberText()->Alpha(), N == 1 ? 128.0f / 255 : 64.0f / 255);
    const TVector Star = Each.StarSprite()->Position();
    const TVector Trophy = Each.TrophySprite()->Position();
    const TVector Mark = Each.MarkSprite()->Position();
    EXPECT_FLOAT_EQ(Star.X, P.X - 10);
    EXPECT_FLOAT_EQ(Star.Y, P.Y - 10);
    EXPECT_FLOAT_EQ(Trophy.X, P.X - 10);
    EXPECT_FLOAT_EQ(Trophy.Y, P.Y + 10);
    EXPECT_FLOAT_EQ(Mark.X, P.X + 10);
    EXPECT_FLOAT_EQ(Mark.Y, P.Y - 8.5f);
    for (const TSprite* Part : {Each.StarSprite(), Each.TrophySprite(), Each.MarkSprite()}) {
      EXPECT_FLOAT_EQ(Part->Scale(), 0.5f);
      EXPECT_EQ(Part->Color(), Half | 0xFFFFFF);
    }
    ExpectAt(Each.StarSprite()->Size(), {32, 32});
    EXPECT_EQ(Each.StarSprite()->Segment(), 24);
    EXPECT_EQ(Each.TrophySprite()->Segment(), 25);
    EXPECT_EQ(Each.StarSprite()->Texture()->Name, "DefaultFont");
    ExpectAt(Each.MarkSprite()->Size(), {40, 40});
  }
}

// Hidden, the icons give back every sprite and text they took.
TEST_F(FormCampaignTest, LeavingTheScreenGivesBackEveryPart) {
  const int Sprites = Renderer->Sprites.Count();
  const int TextCount = Texts->Items.Count();
  Open();
  EXPECT_GT(Renderer->Sprites.Count(), Sprites + 5 * CampaignScenarioCount);
  Gui->CloseForm();
  EXPECT_EQ(Renderer->Sprites.Count(), Sprites);
  EXPECT_EQ(Texts->Items.Count(), TextCount);
  EXPECT_EQ(Icon(1).MainSprite(), nullptr);
  EXPECT_EQ(Icon(1).NumberText(), nullptr);
}

// ---- Pointing and pressing ----------------------------------------------------------------------

TEST_F(FormCampaignTest, ALockedIconIsSilentAndIgnoresClicks) {
  Open();
  ClearSounds();
  PointAt(Icon(2));
  Frame();
  EXPECT_EQ(Gui->HotControl(), &Icon(2));
  EXPECT_EQ(Icon(2).HighlightSprite()->Segment(), 1);
  ClickMouse();
  EXPECT_TRUE(Sounds().empty()) << ::testing::PrintToString(Sounds());
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_EQ(Player().CampaignScenario, 1);

  PointAt(Icon(1));
  Frame();
  EXPECT_EQ(Sounds(&Icon(1)), std::vector<std::string>{"Focus"});
  EXPECT_EQ(Icon(1).HighlightSprite()->Segment(), 2);
  EXPECT_EQ(Icon(2).HighlightSprite()->Segment(), 1);
}

TEST_F(FormCampaignTest, PressingAnOpenIconSelectsItsScenarioWithOneSwitch) {
  Complete({1, 2, 3});
  Open();
  ASSERT_EQ(Selected(), std::vector<int>{4});
  ClearSounds();
  ClickOn(Icon(2));
  EXPECT_EQ(Sounds(&Icon(2)), (std::vector<std::string>{"Focus", "Switch"}));
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_EQ(Player().CampaignScenario, 2);
  EXPECT_EQ(Icon(2).MainSprite()->Color(), 0xFF000000 | kSelectedTint);
  EXPECT_EQ(Icon(4).MainSprite()->Color(), 0xFF000000 | kOpenTint);

  // The selected icon pressed again: no "Switch", nothing changes.
  ClearSounds();
  ClickMouse();
  ClickMouse();
  EXPECT_TRUE(Sounds().empty()) << ::testing::PrintToString(Sounds());
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_EQ(Player().CampaignScenario, 2);
}

// An icon is round: the corner of its square is not part of it.
TEST_F(FormCampaignTest, OnlyTheIconsCircleTakesThePointer) {
  Complete({1});
  Open();
  ASSERT_EQ(Selected(), std::vector<int>{2});
  const TVector Centre = Icon(1).GetScreenPosition();
  ClearSounds();
  PointAt(Centre.X - 28, Centre.Y + 28);  // inside the square, 39.6 from the centre
  Frame();
  EXPECT_EQ(Gui->HotControl(), nullptr);
  ClickMouse();
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_TRUE(Sounds().empty());

  PointAt(Centre.X - 20, Centre.Y + 21);  // 29 from the centre
  Frame();
  EXPECT_EQ(Gui->HotControl(), &Icon(1));
  ClickMouse();
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_EQ(Player().CampaignScenario, 1);
}

TEST_F(FormCampaignTest, StartPlaysTheChosenScenarioOnTheMissionScreen) {
  Complete({1, 2});
  // The unfinished campaign mission of another scenario gives way.
  Player().SelectScenario(3);
  Player().NewCampaignMission();
  Open();
  ClickOn(Icon(2));
  ClickOn(Button("Start"));
  ASSERT_NE(Player().CampaignMission, nullptr);
  EXPECT_EQ(Player().CampaignMission->Scenario, 2);
  EXPECT_EQ(Player().ActiveMission, Player().CampaignMission.get());
  ASSERT_NE(Gui->Transition(), nullptr);
  EXPECT_EQ(Gui->Transition()->Name, "Image");
  ASSERT_NE(Gui->NextForm(), nullptr);
  EXPECT_EQ(Gui->NextForm()->Name, "Mission");
  Frames(kTransitionFrames);
  EXPECT_EQ(Gui->Form(), Gui->Forms.Find("Mission"));
}

TEST_F(FormCampaignTest, EnterStartsAndEscapeGoesBackToTheMenu) {
  Open();
  Tap(TKey::Enter);
  ASSERT_NE(Player().CampaignMission, nullptr);
  EXPECT_EQ(Player().CampaignMission->Scenario, 1);
  ASSERT_NE(Gui->NextForm(), nullptr);
  EXPECT_EQ(Gui->NextForm()->Name, "Mission");

  Gui->CloseForm();
  const TMission* Kept = Player().CampaignMission.get();
  Open();
  Tap(TKey::Escape);
  ASSERT_NE(Gui->NextForm(), nullptr);
  EXPECT_EQ(Gui->NextForm()->Name, "Menu");
  EXPECT_EQ(Gui->Transition()->Name, "Image");
  EXPECT_EQ(Player().CampaignMission.get(), Kept);
  Frames(kTransitionFrames);
  EXPECT_EQ(Gui->Form(), Gui->Forms.Find("Menu"));
}

// ---- Congratulations ----------------------------------------------------------------------------

TEST_F(FormCampaignTest, PendingMessagesAreShownInOrderOneDialogPerActivation) {
  auto* Cheers = dynamic_cast<TGuiDialogCongratulations*>(Gui->Dialogs.Find("Congratulations"));
  ASSERT_NE(Cheers, nullptr);
  Complete({24});
  Player().AwardMessage = "AWARD";
  Player().CollectionMessage = "COLLECTION";
  Player().CampaignMessage = "CAMPAIGN";
  Gui->ShowForm("Campaign");
  Frame();
  std::vector<std::string> Shown;
  while (Gui->Dialog() == Cheers && Shown.size() < 5) {
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->ActiveForm(), Cheers);
    Shown.push_back(Cheers->Content->GetCaption());
    // One dialog and one "Message" for each activation of the screen.
    EXPECT_EQ(Sounds(Cheers).size(), Shown.size());
    PointAt(*Cheers->Ok);
    Frame();
    ClickMouse();
    PointOutside();
    // The dialog fades out, the screen takes the input again and opens the next one.
    Frames(kFadeFrames);
  }
  EXPECT_EQ(Shown, (std::vector<std::string>{"AWARD", "COLLECTION", "CAMPAIGN"}));
  EXPECT_FALSE(Player().HasPendingMessage());
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  EXPECT_EQ(Sounds(Cheers).size(), 3u);
}

TEST_F(FormCampaignTest, NothingPendingOpensNoDialog) {
  Open();
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
}

// ---- Steady state -------------------------------------------------------------------------------

// Once shown, the screen allocates nothing while the arrow bobs and the pointer crosses open and
// locked icons, their sounds included.
TEST_F(FormCampaignTest, AFrameAllocatesNothingOnceShown) {
  Complete({1});
  Open();
  const TGuiControl* Crossed[] = {&Icon(1), &Icon(2), &Icon(3), &Icon(20),
                                  Screen->FindControl("View")};
  const auto Sweep = [&](int Frames) {
    for (int Step = 0; Step < Frames; ++Step) {
      PointAt(*Crossed[Step / 5 % 5]);
      Frame();
      ClearSounds();
    }
  };
  // Ten seconds first: the Null platform's sound mix takes its room too.
  Sweep(600);
  const std::size_t Before = AllocationCount();
  Sweep(600);
  EXPECT_EQ(AllocationCount() - Before, 0u);
}

}  // namespace
