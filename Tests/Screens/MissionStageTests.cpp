// MissionStageTests.cpp -- the tutorial's stage driver, bubble and links on the Null platform: the
// fades, the continue and skip links, the input restriction through the form's recommendation,
// the recommended arrow, the reset on showing the form again, and a mission that is replaced or
// removed between frames.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"
#include "Widgets/StageBubbles.h"
#include "Widgets/StageLayouts.h"

namespace {

using TStrings = std::vector<std::string>;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kEpsilon = 1e-4f;
// Frames that surely cover one fade.
constexpr int kFadeFrames = 26;

// A white texture of Columns segments of 8 x 8 pixels in a row, made in memory.
void MakeTexture(const std::string& Name, int Columns) {
  auto Texture = std::make_unique<TTexture>();
  Texture->Name = Name;
  Texture->Width = Texture->ImageWidth = Columns * 8;
  Texture->Height = Texture->ImageHeight = 8;
  Texture->DeviceTexture = Renderer->GraphicsDevice().CreateTexture(
      Texture->Width, Texture->Height, Platform::TTextureFormat::A8R8G8B8);
  int Pitch = 0;
  std::memset(Texture->DeviceTexture->Lock(Pitch), 0xFF,
              static_cast<std::size_t>(Pitch) * static_cast<std::size_t>(Texture->Height));
  Texture->DeviceTexture->Unlock();
  for (int Column = 0; Column < Columns; ++Column)
    Texture->Segments.push_back(
        Texture->PixelSegment(static_cast<float>(Column * 8), 0.0f, 8.0f, 8.0f));
  Renderer->Textures.Insert(std::move(Texture), nullptr, TInsertMode::Front);
}

// A square that obeys the tutorial as the mission screen's panes do: deaf while the form
// recommends another control, and advancing the stage when it is the recommended one.
class TTestPane : public TGuiControl {
 public:
  static constexpr float Side = 100.0f;

  // Centre in the design space (origin at the screen's centre).
  TTestPane(std::string PaneName, float X, float Y)
      : TGuiControl(std::move(PaneName), 150, X + DesignWidth / 2 - Side / 2,
                    Y + DesignHeight / 2 - Side / 2, Side, Side) {
    Interactive = true;
  }

  int Clicks = 0;  // clicks taken

  void Update() override { SetInteractive(!Form->Recommended || Form->Recommended == this); }
  void Click() override {
    if (Form->Recommended && Form->Recommended != this) return;
    ++Clicks;
    if (Form->Recommended == this) Players->Current().ActiveMission->NextStage();
  }
};

class MissionStageTest : public TGuiTest {
 protected:
  TGuiForm* Screen = nullptr;
  TGuiControlStage* Driver = nullptr;
  TGuiControlStageMessage* Bubble = nullptr;
  TGuiControlButtonLink* Continue = nullptr;
  TGuiControlButtonLink* Skip = nullptr;
  TGuiControlRecommendedArrow* Arrow = nullptr;
  TTestPane* Target = nullptr;  // "Pane13", what the second stage of scenario 1 waits for
  TTestPane* Other = nullptr;   // "Pane22"

  void SetUp() override {
    TGuiTest::SetUp();
    MakeTexture("Talk", 1);
    MakeTexture("Faces", 2);
    StringTable[sidButtonContinue] = "Continue";
    StringTable[sidSkipTutorial] = "Skip the tutorial";
    StringTable[sidStageTutorial1_1] = "Welcome";
    StringTable[sidStageTutorial1_2] = "Click this square";
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
    Players->Current().SelectScenario(1);
    Players->Current().NewCampaignMission();

    auto Form = std::make_unique<TGuiForm>("Mission");
    Target = Form->AddControl(std::make_unique<TTestPane>("Pane13", 300, 200));
    Other = Form->AddControl(std::make_unique<TTestPane>("Pane22", -300, 200));
    Arrow = Form->AddControl(std::make_unique<TGuiControlRecommendedArrow>(1000));
    Driver = Form->AddControl(std::make_unique<TGuiControlStage>());
    Bubble = Form->AddControl(std::make_unique<TGuiControlStageMessage>(990));
    Continue = Form->AddControl(NewStageContinueLink(995));
    Skip = Form->AddControl(NewStageSkipLink(995));
    Screen = Gui->AddForm(std::move(Form));
    Gui->AddForm(std::make_unique<TGuiForm>("Elsewhere"));
    Gui->ShowForm("Mission");
    Frame();
  }
  void TearDown() override {
    Players.reset();
    ClearStringTable();
    TGuiTest::TearDown();
  }

  TMission& Mission() { return *Players->Current().ActiveMission; }

  // The tutorial's first message comes (as after the start message) and has faded in.
  void ShowFirstStage() {
    Mission().NextStage();
    Frames(kFadeFrames);
    ASSERT_EQ(Driver->State(), ssShown);
  }
  // The second stage (waiting for "Pane13") has replaced the first and faded in.
  void ShowSecondStage() {
    ShowFirstStage();
    Click(*Continue);
    Frames(2 * kFadeFrames);
    ASSERT_EQ(Mission().Stage, 2);
    ASSERT_EQ(Driver->State(), ssShown);
  }
  void Click(const TGuiControl& Control) {
    PointAt(Control);
    ClickMouse();
    PointOutside();
  }
  void ExpectPartnersAlpha(float Expected, const std::string& When) {
    EXPECT_NEAR(Bubble->Alpha, Expected, kEpsilon) << When;
    EXPECT_NEAR(Continue->Alpha, Expected, kEpsilon) << When;
    EXPECT_NEAR(Skip->Alpha, Expected, kEpsilon) << When;
  }
  void ExpectIdle() {
    EXPECT_EQ(Driver->State(), ssIdle);
    EXPECT_EQ(Screen->Recommended, nullptr);
    for (const TGuiControl* Partner :
         {static_cast<const TGuiControl*>(Bubble), static_cast<const TGuiControl*>(Continue),
          static_cast<const TGuiControl*>(Skip)}) {
      EXPECT_FALSE(Partner->Visible) << Partner->Name;
      EXPECT_FALSE(Partner->Shown) << Partner->Name;
    }
  }
};

TEST_F(MissionStageTest, WithoutAStageNothingShowsAndNothingIsRestricted) {
  Frames(5);
  ExpectIdle();
  EXPECT_FALSE(Arrow->Shown);
  EXPECT_EQ(Driver->StageSeen(), NoStage);
  Click(*Other);
  EXPECT_EQ(Other->Clicks, 1);
}

TEST_F(MissionStageTest, TheFirstMessageLoadsWithItsLinksAndFadesInOverFourTenths) {
  Mission().NextStage();
  Frame();
  // Loaded in this frame: everything placed, still transparent.
  EXPECT_EQ(Driver->State(), ssFadingIn);
  EXPECT_EQ(Driver->StageSeen(), 1);
  ASSERT_TRUE(Bubble->Shown);
  EXPECT_EQ(Bubble->GetCaption(), "Welcome");
  EXPECT_EQ(Bubble->MessageText()->Text(), "Welcome");
  EXPECT_FLOAT_EQ(Bubble->Position.X, 0.0f);
  EXPECT_FLOAT_EQ(Bubble->Position.Y, 0.0f);
  ASSERT_TRUE(Continue->Shown);
  EXPECT_FLOAT_EQ(Continue->Position.X, 220.0f);
  EXPECT_FLOAT_EQ(Continue->Position.Y, 100.0f);
  ASSERT_TRUE(Skip->Shown);
  EXPECT_FLOAT_EQ(Skip->Position.X, -140.0f);
  EXPECT_FLOAT_EQ(Skip->Position.Y, 100.0f);
  EXPECT_EQ(Screen->Recommended, Continue);
  EXPECT_EQ(Screen->RecommendedDirection, 2);
  EXPECT_EQ(Sounds(Driver), TStrings{"Message"});
  ExpectPartnersAlpha(0.0f, "loaded");
  EXPECT_EQ(Bubble->BubbleSprite()->Color() >> 24, 0u);

  // Each frame of 1/60 s adds 1/24 of the opacity.
  for (int Step = 1; Step <= 23; ++Step) {
    Frame();
    ASSERT_EQ(Driver->State(), ssFadingIn) << Step;
    ExpectPartnersAlpha(static_cast<float>(Step) / 24.0f, "step " + std::to_string(Step));
  }
  Frames(2);
  EXPECT_EQ(Driver->State(), ssShown);
  ExpectPartnersAlpha(1.0f, "shown");
  EXPECT_EQ(Bubble->BubbleSprite()->Color(), 0xFFFFFFFFu);
  EXPECT_EQ(Sounds(Driver), TStrings{"Message"});  // once, not every frame
}

TEST_F(MissionStageTest, TheBubbleShowsItsFaceTextAndBobbingArrow) {
  ShowFirstStage();
  // Stage 1 of scenario 1 points its own arrow from below left at (130, -335).
  ASSERT_TRUE(Bubble->ArrowShown);
  EXPECT_EQ(Bubble->ArrowDirection, adBelowLeft);
  const TSprite& Face = *Bubble->FaceSprite();
  EXPECT_EQ(Face.Segment(), 1);
  EXPECT_EQ(Face.Texture(), &Made("Faces"));
  EXPECT_EQ(Bubble->BubbleSprite()->Texture(), &Made("Talk"));
  EXPECT_FLOAT_EQ(Face.Position().X, Bubble->GetScreenPosition().X - 240.0f);
  EXPECT_FLOAT_EQ(Bubble->MessageText()->Position().X, Bubble->GetScreenPosition().X + 50.0f);
  const TSprite& Pointer = *Bubble->ArrowSprite();
  EXPECT_TRUE(Pointer.Visible());
  EXPECT_EQ(Pointer.Segment(), adBelowLeft);
  for (int Step = 0; Step < 20; ++Step) {
    Frame();
    const float Pulse = Input->Pulse();
    // From (x - 40, y + 40) towards (x - 30, y + 30) as the pulse rises.
    EXPECT_NEAR(Pointer.Position().X, 130.0f - 40.0f + 10.0f * Pulse, kEpsilon) << Step;
    EXPECT_NEAR(Pointer.Position().Y, -335.0f + 40.0f - 10.0f * Pulse, kEpsilon) << Step;
  }
}

TEST_F(MissionStageTest, TheBubblesArrowStandsOnTheSideOfItsDirection) {
  const struct {
    std::int32_t Direction;
    float FarX, FarY;  // offset from the point with the pulse at 0
  } Cases[] = {
      {0, -40, -40}, {1, 40, -40}, {2, 40, 40}, {3, -40, 40}, {7, -40, 40}, {-1, -40, 40},
  };
  auto& Lone = *Screen->AddControl(std::make_unique<TGuiControlStageMessage>(990));
  for (const auto& Case : Cases) {
    Lone.ArrowShown = true;
    Lone.ArrowDirection = Case.Direction;
    Lone.ArrowPoint = {100.0f, 50.0f};
    Lone.Update();
    const float Pulse = Input->Pulse();
    // The near point is 10 units closer on each axis.
    const float Closer = 1.0f - 0.25f * Pulse;
    EXPECT_NEAR(Lone.ArrowPosition.X, 100.0f + Case.FarX * Closer, kEpsilon) << Case.Direction;
    EXPECT_NEAR(Lone.ArrowPosition.Y, 50.0f + Case.FarY * Closer, kEpsilon) << Case.Direction;
  }
}

TEST_F(MissionStageTest, ContinueAdvancesAfterTheFadeOutTheNextStageLoads) {
  ShowFirstStage();
  Click(*Continue);
  EXPECT_EQ(Mission().Stage, 2);
  EXPECT_EQ(Driver->State(), ssFadingOut);
  // The driver itself is recommended while the old message goes.
  EXPECT_EQ(Screen->Recommended, Driver);
  // A fade-out, a frame to load the new stage, a fade-in.
  Frames(2 * kFadeFrames);
  // Stage 2 waits for "Pane13": bubble at (-90, -150), skip link beside it, no continue link.
  EXPECT_EQ(Driver->State(), ssShown);
  EXPECT_EQ(Bubble->GetCaption(), "Click this square");
  EXPECT_FLOAT_EQ(Bubble->Position.X, -90.0f);
  EXPECT_FLOAT_EQ(Bubble->Position.Y, -150.0f);
  EXPECT_FALSE(Bubble->ArrowShown);
  EXPECT_FALSE(Bubble->ArrowSprite()->Visible());
  EXPECT_FALSE(Continue->Shown);
  EXPECT_TRUE(Skip->Shown);
  EXPECT_FLOAT_EQ(Skip->Position.X, -230.0f);
  EXPECT_FLOAT_EQ(Skip->Position.Y, -50.0f);
  EXPECT_EQ(Screen->Recommended, Target);
  EXPECT_EQ(Screen->RecommendedDirection, adAboveLeft);
}

// Continuing during the fade-in advances at once; the fade-out then takes its full time, so the
// message jumps to (nearly) full opacity and fades from there. During the fade-out the continue
// link is no longer recommended, so a second click does nothing.
TEST_F(MissionStageTest, ContinueDuringTheFadeInAdvancesAndAClickDuringTheFadeOutDoesNot) {
  Mission().NextStage();
  Frames(3);
  ASSERT_EQ(Driver->State(), ssFadingIn);
  ASSERT_LT(Bubble->Alpha, 0.5f);
  PointAt(*Continue);
  ClickMouse();  // the press in one frame, the click on the release in the next
  EXPECT_EQ(Mission().Stage, 2);
  EXPECT_EQ(Driver->State(), ssFadingOut);
  EXPECT_NEAR(Driver->FadeLeft(), 0.4f - kFrameTime, kEpsilon);
  ExpectPartnersAlpha((0.4f - kFrameTime) * 2.5f, "the fade-out's first frame");
  ClickMouse();
  EXPECT_EQ(Mission().Stage, 2);
  for (int Step = 0; Step < 18; ++Step) {
    const float Before = Bubble->Alpha;
    Frame();
    EXPECT_LT(Bubble->Alpha, Before) << Step;
  }
}

TEST_F(MissionStageTest, ClicksGoOnlyToTheRecommendedControl) {
  ShowSecondStage();
  const int TargetClicks = Target->Clicks;
  // Not recommended: deaf, and the stage stays.
  Click(*Other);
  EXPECT_EQ(Other->Clicks, 0);
  EXPECT_EQ(Mission().Stage, 2);
  // Where the continue link was: hidden, so nothing there takes the click.
  PointAt(220.0f - 90.0f, 100.0f - 150.0f);
  ClickMouse();
  EXPECT_EQ(Mission().Stage, 2);
  // The recommended pane takes it and advances the stage.
  Click(*Target);
  EXPECT_EQ(Target->Clicks, TargetClicks + 1);
  EXPECT_EQ(Mission().Stage, 3);
  // During the fade-out nothing is recommended but the driver: every pane is deaf.
  ASSERT_EQ(Driver->State(), ssFadingOut);
  Click(*Target);
  Click(*Other);
  EXPECT_EQ(Target->Clicks, TargetClicks + 1);
  EXPECT_EQ(Other->Clicks, 0);
  EXPECT_EQ(Mission().Stage, 3);
}

TEST_F(MissionStageTest, TheContinueLinkAdvancesOnlyWhileItIsRecommended) {
  ShowFirstStage();
  // Something else is recommended (as while a stage waits for a pane): the link is ignored.
  Screen->SetRecommended("Pane22", 0);
  StageLinkClicked(*Continue, ClickPress);
  EXPECT_EQ(Mission().Stage, 1);
  Screen->SetRecommended("StageContinue", 2);
  StageLinkClicked(*Continue, ClickSelect);  // not a press
  EXPECT_EQ(Mission().Stage, 1);
  StageLinkClicked(*Continue, ClickPress);
  EXPECT_EQ(Mission().Stage, 2);
}

TEST_F(MissionStageTest, TheArrowPointsAtTheRecommendedControl) {
  ShowFirstStage();
  // At the continue link, from below right.
  Frame();
  ASSERT_TRUE(Arrow->Shown);
  EXPECT_EQ(Arrow->Frame, 2);
  EXPECT_GT(Arrow->Position.X, Continue->Position.X + 29.0f);
  EXPECT_LT(Arrow->Position.X, Continue->Position.X + 41.0f);
  EXPECT_GT(Arrow->Position.Y, Continue->Position.Y + 29.0f);
  // Hidden while the old message fades out.
  Click(*Continue);
  Frame();
  EXPECT_FALSE(Arrow->Shown);
  Frames(2 * kFadeFrames);
  // At "Pane13", from above left.
  ASSERT_TRUE(Arrow->Shown);
  EXPECT_EQ(Arrow->Frame, adAboveLeft);
  EXPECT_LT(Arrow->Position.X, Target->Position.X - 29.0f);
  EXPECT_GT(Arrow->Position.X, Target->Position.X - 41.0f);
  EXPECT_LT(Arrow->Position.Y, Target->Position.Y - 29.0f);
}

TEST_F(MissionStageTest, SkippingFadesOutAndLeavesTheDriverIdleWithoutRestriction) {
  ShowSecondStage();
  Click(*Skip);
  EXPECT_EQ(Mission().Stage, NoStage);
  EXPECT_TRUE(Mission().ShowTrophyGoal);
  EXPECT_EQ(Driver->State(), ssFadingOut);
  Frames(kFadeFrames);
  ExpectIdle();
  Frames(kFadeFrames);
  ExpectIdle();
  EXPECT_FALSE(Arrow->Shown);
  Click(*Other);
  EXPECT_EQ(Other->Clicks, 1);
}

TEST_F(MissionStageTest, ShowingTheFormAgainFadesTheCurrentMessageInAgain) {
  ShowSecondStage();
  ClearSounds();
  Gui->ShowForm("Elsewhere");
  Frame();
  Gui->ShowForm("Mission");
  // Reset by the form's Show: nothing shown, no restriction, the stage forgotten.
  EXPECT_EQ(Driver->StageSeen(), -1);
  ExpectIdle();
  Frame();
  EXPECT_EQ(Driver->State(), ssFadingIn);
  EXPECT_EQ(Bubble->GetCaption(), "Click this square");
  EXPECT_TRUE(Bubble->Shown);
  ExpectPartnersAlpha(0.0f, "shown again");
  EXPECT_EQ(Screen->Recommended, Target);
  EXPECT_EQ(Sounds(Driver), TStrings{"Message"});
  Frames(kFadeFrames);
  EXPECT_EQ(Driver->State(), ssShown);
}

// A stage without a message and without a target shows only the continue link and recommends it.
TEST_F(MissionStageTest, AStageWithoutMessageOrTargetShowsOnlyTheContinueLink) {
  Mission().Stages.resize(1);
  Mission().AddStage(TStage{});
  Driver->LayoutOf = [](std::int32_t, std::int32_t) {
    TStageLayout Layout;
    Layout.X = 50;
    Layout.Y = 60;
    return Layout;
  };
  Mission().NextStage();
  Frames(kFadeFrames);
  EXPECT_EQ(Driver->State(), ssShown);
  EXPECT_FALSE(Bubble->Shown);
  EXPECT_FALSE(Skip->Shown);
  ASSERT_TRUE(Continue->Shown);
  EXPECT_FLOAT_EQ(Continue->Position.X, 270.0f);
  EXPECT_FLOAT_EQ(Continue->Position.Y, 160.0f);
  EXPECT_EQ(Screen->Recommended, Continue);
  EXPECT_TRUE(Sounds(Driver).empty());
  Click(*Continue);
  EXPECT_EQ(Mission().Stage, NoStage);
}

// A form may hold the driver without its partners (the licences dialog has no bubble).
TEST_F(MissionStageTest, ADriverWithoutPartnersStillRecommendsTheTarget) {
  auto Lonely = std::make_unique<TGuiForm>("Licenses");
  auto* Pane = Lonely->AddControl(std::make_unique<TTestPane>("Pane13", 0, 0));
  auto* Alone = Lonely->AddControl(std::make_unique<TGuiControlStage>());
  Gui->AddForm(std::move(Lonely));
  Gui->ShowForm("Licenses");
  Mission().NextStage();
  Mission().NextStage();  // stage 2 waits for "Pane13"
  Frames(kFadeFrames);
  EXPECT_EQ(Alone->State(), ssShown);
  EXPECT_EQ(Alone->Form->Recommended, Pane);
  Mission().NextStage();
  Frames(kFadeFrames);
  EXPECT_EQ(Alone->StageSeen(), 3);
}

TEST_F(MissionStageTest, ReplacingOrRemovingTheMissionBetweenFramesIsSafe) {
  ShowFirstStage();
  // A new mission of the same scenario, not started: its stage is none, so the message goes.
  Players->Current().NewCampaignMission();
  Frames(kFadeFrames);
  ExpectIdle();

  // Replaced in the middle of a fade-in by a mission already at its first stage.
  Mission().NextStage();
  Frames(3);
  ASSERT_EQ(Driver->State(), ssFadingIn);
  Players->Current().NewCampaignMission();
  Mission().NextStage();
  Mission().NextStage();
  Frames(2 * kFadeFrames);
  EXPECT_EQ(Driver->State(), ssShown);
  EXPECT_EQ(Screen->Recommended, Target);

  // No mission at all: everything goes at once and nothing is restricted.
  Players->Current().ActiveMission = nullptr;
  Frame();
  ExpectIdle();
  // The arrow and the panes follow the cleared recommendation in their next update.
  Frame();
  EXPECT_FALSE(Arrow->Shown);
  StageLinkClicked(*Skip, ClickPress);  // nothing to skip
  Click(*Other);
  EXPECT_EQ(Other->Clicks, 1);

  // The mission comes back: its message fades in again from the start.
  Players->Current().ContinueCampaign();
  Frame();
  EXPECT_EQ(Driver->State(), ssFadingIn);
  EXPECT_EQ(Screen->Recommended, Target);
}

// ---- The tutorial tables of the screen ---------------------------------------------------------

// Every stage of every tutorial, as the mission builds them (deadlines on, nothing won), has its
// screen entry, and only those.
TEST(StageLayoutsTest, EveryStageOfEveryTutorialHasItsEntry) {
  for (std::int32_t Scenario = 0; Scenario <= 49; ++Scenario) {
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom, TMissionSettings{dfNormal, true});
    M.SetupStages(Scenario);
    EXPECT_EQ(TutorialLayouts(Scenario).size() + 1, M.Stages.size()) << "scenario " << Scenario;
  }
}

TEST(StageLayoutsTest, RowsAsWritten) {
  struct Case {
    std::int32_t Scenario, Stage;
    const char* Control;  // the name of the control the stage waits for
    TStageLayout Expected;
  };
  const Case Cases[] = {
      {1, 1, "", {0, 0, 0, true, 3, 130, -335}},
      {1, 2, "Pane13", {-90, -150, 0, false, 0, 0, 0}},
      {1, 6, "", {110, -50, 1, true, 1, -410, 335}},
      {1, 10, "", {0, 0, 0, false, 0, 0, 0}},
      {1, 19, "Action1", {60, -100, 0, false, 0, 0, 0}},
      {2, 3, "Action1", {0, 0, 0, false, 0, 0, 0}},
      {2, 6, "Action19", {160, 100, 1, false, 0, 0, 0}},
      {2, 7, "License1", {0, 0, 0, false, 0, 0, 0}},
      {2, 8, "Close", {0, 0, 0, false, 0, 0, 0}},
      {2, 26, "", {0, 0, 0, false, 0, 0, 0}},
      {3, 8, "License6", {0, 0, 0, false, 0, 0, 0}},
      {3, 18, "Pane03", {-40, -50, 3, false, 0, 0, 0}},
      {3, 31, "", {10, 50, 0, true, 2, -500, -252}},
      {3, 35, "", {0, 0, 0, false, 0, 0, 0}},
      {4, 2, "", {110, 50, 0, true, 2, -510, -225}},
      {4, 24, "License13", {0, 0, 0, false, 0, 0, 0}},
      {4, 36, "", {0, 0, 0, false, 0, 0, 0}},
      {4, 38, "", {0, 0, 0, false, 0, 0, 0}},
      {5, 2, "", {160, -50, 0, true, 2, -480, -210}},
      {5, 4, "", {110, -50, 0, false, 0, 0, 0}},
      {6, 1, "", {0, 0, 0, true, 2, -320, -320}},
      {6, 2, "", {100, 50, 0, false, 0, 0, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE("scenario " + std::to_string(C.Scenario) + " stage " + std::to_string(C.Stage));
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom, TMissionSettings{dfNormal, true});
    M.SetupStages(C.Scenario);
    ASSERT_LT(static_cast<std::size_t>(C.Stage), M.Stages.size());
    EXPECT_EQ(StageTargetName(M.Stages[static_cast<std::size_t>(C.Stage)].Target), C.Control);
    const TStageLayout Layout = TutorialStageLayout(C.Scenario, C.Stage);
    EXPECT_EQ(Layout.X, C.Expected.X);
    EXPECT_EQ(Layout.Y, C.Expected.Y);
    EXPECT_EQ(Layout.TargetArrow, C.Expected.TargetArrow);
    EXPECT_EQ(Layout.Arrow, C.Expected.Arrow);
    EXPECT_EQ(Layout.ArrowDirection, C.Expected.ArrowDirection);
    EXPECT_EQ(Layout.ArrowX, C.Expected.ArrowX);
    EXPECT_EQ(Layout.ArrowY, C.Expected.ArrowY);
  }
}

TEST(StageLayoutsTest, TargetNamesAndStagesOutsideTheTables) {
  const std::pair<TStageTarget, const char*> Names[] = {
      {{tkNone, 0}, ""},
      {{tkPane, 0}, "Pane00"},
      {{tkPane, 24}, "Pane44"},
      {{tkPane, 13}, "Pane23"},
      {{tkPane, 25}, ""},
      {{tkPane, -1}, ""},
      {{tkCommand, 0}, "Action0"},
      {{tkCommand, tcExit}, "Action24"},
      {{tkLicense, 18}, "License18"},
      {{tkLicensesClose, 0}, "Close"},
      {{9, 1}, ""},
  };
  for (const auto& [Target, Name] : Names)
    EXPECT_EQ(StageTargetName(Target), Name) << int{Target.Kind} << " " << Target.Index;
  for (const auto& [Scenario, Stage] :
       {std::pair{1, 0}, std::pair{1, 20}, std::pair{7, 1}, std::pair{0, 1}, std::pair{6, -1}}) {
    const TStageLayout Layout = TutorialStageLayout(Scenario, Stage);
    EXPECT_EQ(Layout.X, 0);
    EXPECT_EQ(Layout.Y, 0);
    EXPECT_FALSE(Layout.Arrow);
  }
}

}  // namespace
