// FormPreviewSandboxScreenshotTests.cpp -- the preview and sandbox set-up screens drawn for real
// (Support/ScreensShotSupport.h: the generated data set, the English texts, the OpenGL device
// offscreen), each frame compared with its reference picture.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <string>
#include <vector>

#include "Dialogs/HelpDialog.h"
#include "EngineGui.h"
#include "Forms/PreviewForm.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"
#include "Utils.h"

namespace {

// The game's screens over a scratch profile, the randomness seeded.
class FrontScreenshotTest : public TGameScreenshotTest {
 protected:
  void SetUp() override {
    TGameScreenshotTest::SetUp();
    Randomize(kShotSeed);
  }

  TPlayer& Player() { return Players->Current(); }

  // The form Name shown; no timeline and no input service run, so nothing moves and dialogs show
  // at once at full strength.
  void Open(const std::string& Name) {
    Gui->ShowForm(Name);
    Gui->Update();
  }

  // No error logged, each caption lit inside its box, and the frame at half size like the
  // reference picture Name of the fixtures (or that picture rewritten when asked).
  void Check(const TFrame& Full, const std::vector<TLitBox>& Lit, const std::string& Name) {
    EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
    ExpectLit(Full, Lit, Name);
    CompareOrUpdate(Full, Name);
  }
};

// The preview of a campaign mission that has run for a while: the town with its buildings and
// jobs standing still, the clock and goals at the top, the statistics, and the three buttons.
TEST_F(FrontScreenshotTest, ThePreviewOfAStoredCampaignMissionMatchesItsReference) {
  Player().SelectScenario(10);
  Player().NewCampaignMission();
  TMission& Mission = *Player().CampaignMission;
  Mission.StartShown = true;
  for (float Time = 0; Time < 95; Time += kShotFrameTime)
    Mission.Update(kShotFrameTime);
  Player().ActiveMission = nullptr;
  auto* Preview = dynamic_cast<TGuiFormPreview*>(Gui->Forms.Find("Preview"));
  ASSERT_NE(Preview, nullptr);
  Preview->Mode = TPreviewMode::Campaign;
  Open("Preview");
  ASSERT_EQ(ShownMission(), &Mission);
  Check(Draw(),
        {{"clock", 50, 12, 570, 76, 300},
         {"goals", 630, 12, 630, 76, 600},
         {"statistics", 20, 94, 400, 300, 600},
         {"Continue", 170, 720, 300, 60, 100},
         {"Select", 490, 720, 300, 60, 100},
         {"Cancel", 810, 720, 300, 60, 100}},
        "FormPreview.png");
}

// The set-up on its first map with two goals and a deadline chosen: the limits and goals at the
// top, the orange set-up buttons beside the town ("PrevMap" greyed) and the row at the bottom.
TEST_F(FrontScreenshotTest, TheSandboxSetUpWithGoalsAndADeadlineMatchesItsReference) {
  Player().SandboxHelpShown = true;
  Open("Sandbox");
  TMission* Mission = ShownMission();
  ASSERT_NE(Mission, nullptr);
  ASSERT_EQ(Mission->Scenario, 25);
  Mission->AddGoal(true, gkHouses, 12);
  Mission->AddGoal(true, gkBalance, 20000);
  Mission->SetTimes(0, 90);
  Mission->Update(0);
  Check(Draw(),
        {{"deadline", 240, 12, 380, 76, 150},
         {"goals", 630, 12, 630, 76, 600},
         {"SetDeadline", 30, 110, 200, 60, 60},
         {"AddGoal", 830, 110, 200, 60, 60},
         {"RemoveGoal", 1050, 110, 200, 60, 60},
         {"NextMap", 1050, 540, 200, 60, 60},
         {"Start", 320, 720, 200, 60, 60},
         {"Help", 540, 720, 200, 60, 60},
         {"Cancel", 760, 720, 200, 60, 60}},
        "FormSandbox.png");
}

// The help a profile sees by itself on its first visit, over the set-up: the first of the four
// sandbox pages.
TEST_F(FrontScreenshotTest, TheSandboxHelpOnAFirstVisitMatchesItsReference) {
  ASSERT_FALSE(Player().SandboxHelpShown);
  Open("Sandbox");
  ASSERT_NE(Gui->Dialog(), nullptr);
  ASSERT_EQ(Gui->Dialog()->Name, "Help");
  ASSERT_EQ(TGuiDialogHelp::Pages().Titles.size(), 4u);
  Check(Draw(), {}, "FormSandboxHelp.png");
}

}  // namespace
