// ProfilesScreenshotTests.cpp -- the profiles screen drawn for real with three profiles, the
// second (a name of the most characters the name box takes) chosen and "OK" recommended
// (Support/ScreensShotSupport.h: the generated data set, the English texts, the OpenGL device
// offscreen), the frame compared with its reference picture.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include "EngineGui.h"
#include "EngineParticles.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"

namespace {

// The widest name the name box takes, in capitals.
const char* const kLongName = "WILHELMINA MORTIMERS";
// The level all three channels of a pixel pass in the glyphs of the screen's white captions.
constexpr int kLitLevel = 230;

// The game's screens over a scratch profile list.
class ProfilesScreenshotTest : public TGameScreenshotTest {
 protected:
  // A few GUI frames (the screen takes the input in the first), then the frame drawn.
  TFrame DrawSettled() {
    for (int Step = 0; Step < 3; ++Step) {
      Gui->Update();
      Particles->Update(kShotFrameTime);
    }
    return Capture();
  }
};

// Three profiles, the second chosen: its slot lighter and marked, "OK" recommended as after a
// click on a slot, the three unused slots hidden, every text inside its box.
TEST_F(ProfilesScreenshotTest, ThreeProfilesWithTheSecondChosenMatchTheReference) {
  Players->SelectOrCreate(kLongName);
  Players->SelectOrCreate("Bo");
  Players->Select(1);
  Gui->ShowForm("Profiles");
  TGuiForm* Screen = Gui->Form();
  ASSERT_NE(Screen, nullptr);
  ASSERT_EQ(Screen->Name, "Profiles");
  Screen->SetRecommended("OK", 0);
  const TFrame Frame = DrawSettled();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  EXPECT_EQ(Screen->FindControl("1")->GetCaption(), kLongName);

  const auto Look = [&] { return "; the frame: " + Keep(Frame, "ProfilesScreen.png"); };
  // Each text lit inside its box: the title, the help, the prompt, three names, three buttons.
  const struct {
    const char* What;
    int Left, Top, Width, Height;
  } Texts[] = {
      {"title", 490, 30, 300, 40},   {"help", 330, 80, 620, 100},   {"prompt", 490, 210, 300, 30},
      {"slot 0", 490, 250, 300, 60}, {"slot 1", 490, 320, 300, 60}, {"slot 2", 490, 390, 300, 60},
      {"New", 320, 715, 200, 60},    {"Delete", 540, 715, 200, 60}, {"OK", 760, 715, 200, 60},
  };
  for (const auto& Box : Texts)
    EXPECT_GE(LitPixels(Frame, Box.Left, Box.Top, Box.Width, Box.Height, kLitLevel), 40)
        << Box.What << Look();
  // No caption runs out of its slot or its button: nothing white in the gaps between the slots,
  // beside the slot column or between the buttons.
  for (int Slot = 0; Slot < 3; ++Slot)
    EXPECT_EQ(LitPixels(Frame, 490, 310 + 70 * Slot, 300, 10, kLitLevel), 0)
        << "below slot " << Slot << Look();
  EXPECT_EQ(LitPixels(Frame, 300, 250, 185, 200, kLitLevel), 0) << "left of the slots" << Look();
  EXPECT_EQ(LitPixels(Frame, 795, 250, 185, 200, kLitLevel), 0) << "right of the slots" << Look();
  EXPECT_EQ(LitPixels(Frame, 490, 460, 300, 200, kLitLevel), 0) << "the unused slots" << Look();
  EXPECT_EQ(LitPixels(Frame, 522, 715, 16, 60, kLitLevel), 0) << "between New and Delete" << Look();
  EXPECT_EQ(LitPixels(Frame, 742, 715, 16, 60, kLitLevel), 0) << "between Delete and OK" << Look();
  CompareOrUpdate(Frame, "ProfilesScreen.png");
}

}  // namespace
