// DialogMessagesScreenshotTests.cpp -- the query, message, input and about dialogs drawn for real
// over the mission screen of the first campaign scenario (Support/ScreensShotSupport.h: the
// generated data set, the English texts, the OpenGL device offscreen), each frame compared with its
// reference picture.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineInput.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"

namespace {

// One dialog over the mission screen.
struct TShot {
  const char* Dialog;
  int TextId;  // the request's text
  const char* Typed;
  const char* Reference;
  std::vector<TLitBox> Lit;  // each text lit inside its box
  TLitBox Panel;             // nothing lit left or right of it
};

// The scratch profile's first campaign scenario on the mission screen with a dialog over it.
class DialogScreenshotTest : public TGameScreenshotTest {
 protected:
  // The first scenario's campaign mission, its start message confirmed and its stocks filled,
  // after three seconds on the mission screen; then the dialog of that name opened with Text. No
  // timeline runs, so the dialog shows at once at full strength; the input service is made only
  // now and never advanced, so the mission stands still and the caret of a text box shows.
  TFrame ShowOverMission(const std::string& Dialog, const std::string& Text,
                         const std::string& Typed = "") {
    TMission& Mission = NewCampaignMission(1);
    for (int Fill = 0; Fill < 3; ++Fill)
      Mission.DebugCommand(dcFillStocks);
    ShowMissionScreen(3);
    Input = std::make_unique<TInput>(*Window);
    Gui->SetDialogRequest(Text);
    Gui->ShowDialog(Dialog);
    Gui->Update();  // the dialog takes input: the input dialog starts its text entry
    for (const char C : Typed)
      Input->CharInput(static_cast<unsigned char>(C));
    return Draw();
  }

  // One dialog's frame checked (below).
  void Check(const TShot& Shot);
};

const TLitBox kSmallPanel = {"panel", 310, 250, 660, 300, 0};

// The dialog's texts lit inside their boxes, nothing lit beside the panel (the veil dims the
// mission's white counters too), and the frame as its reference.
void DialogScreenshotTest::Check(const TShot& Shot) {
  const TFrame Frame = ShowOverMission(Shot.Dialog, StringTable[Shot.TextId], Shot.Typed);
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  ASSERT_NE(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->Dialog()->Name, Shot.Dialog);
  ExpectLit(Frame, Shot.Lit, Shot.Reference);
  const auto Look = [&] { return "; the frame: " + Keep(Frame, Shot.Reference); };
  const TLitBox& Panel = Shot.Panel;
  EXPECT_EQ(LitPixels(Frame, 0, 0, Panel.Left - 5, 800), 0) << "left of the panel" << Look();
  const int Right = Panel.Left + Panel.Width + 5;
  EXPECT_EQ(LitPixels(Frame, Right, 0, 1280 - Right, 800), 0) << "right of the panel" << Look();
  CompareOrUpdate(Frame, Shot.Reference);
}

TEST_F(DialogScreenshotTest, TheQueryOverTheMissionScreenMatchesItsReference) {
  Check({"Query",
         sidQueryRestart,
         "",
         "DialogQuery.png",
         {{"question", 330, 270, 620, 180, 1500},
          {"Yes", 430, 465, 200, 60, 100},
          {"No", 650, 465, 200, 60, 100}},
         kSmallPanel});
}

TEST_F(DialogScreenshotTest, TheMessageOverTheMissionScreenMatchesItsReference) {
  Check({"Message",
         sidMsgFailed,
         "",
         "DialogMessage.png",
         {{"message", 330, 270, 620, 180, 1500}, {"OK", 540, 465, 200, 60, 100}},
         kSmallPanel});
}

// A name of nearly the most characters the box takes, with the caret after it.
TEST_F(DialogScreenshotTest, TheInputDialogOverTheMissionScreenMatchesItsReference) {
  Check({"Input",
         sidInputName,
         "Wilhelmina Mortimer",
         "DialogInput.png",
         {{"prompt", 330, 270, 620, 90, 300},
          {"typed", 500, 385, 280, 30, 400},
          {"OK", 540, 465, 200, 60, 100}},
         kSmallPanel});
  EXPECT_EQ(Input->InputText(), "Wilhelmina Mortimer");
}

TEST_F(DialogScreenshotTest, TheAboutDialogOverTheMissionScreenMatchesItsReference) {
  Check({"About",
         sidNone,
         "",
         "DialogAbout.png",
         {{"title", 320, 110, 640, 40, 300},
          {"version", 320, 160, 640, 25, 100},
          {"credits", 320, 200, 640, 410, 3000},
          {"Close", 540, 625, 200, 60, 100}},
         {"panel", 300, 90, 680, 620, 0}});
  EXPECT_EQ(Gui->Dialog()->FindControl("Version")->GetCaption(), "Version 1.20");
}

}  // namespace
