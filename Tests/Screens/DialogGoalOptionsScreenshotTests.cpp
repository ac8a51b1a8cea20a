// DialogGoalOptionsScreenshotTests.cpp -- the goal and options dialogs drawn for real over the
// mission screen of the first campaign scenario (Support/ScreensShotSupport.h: the generated data
// set, the English texts, the OpenGL device offscreen), each frame compared with its reference
// picture. Every caption must fit its box unsqueezed: the English texts are written to fit.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <algorithm>
#include <string>

#include "EngineTexts.h"
#include "EngineTextures.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"
#include "Utils.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

// The widest line of a text as its font lays it out before any squeezing (the layout's pen
// arithmetic: each glyph's width less the tracking, and the tracking once at the end of a line).
float NaturalWidth(const TText& Text) {
  const float Tracking = Text.Tracking() * Text.Scale();
  float Widest = 0, Pen = 0;
  for (const char C : Text.Text()) {
    const auto Code = static_cast<unsigned char>(C);
    const float Width = Text.Scale() * Text.Font()->SegmentSize(Code).X;
    if (Width > 0) Pen += Width - Tracking;
    if (Code == '\r') {
      Widest = std::max(Widest, Pen + Tracking);
      Pen = 0;
    }
  }
  return std::max(Widest, Pen + Tracking);
}

// The shown text of a label or a button, or nullptr.
const TText* ShownText(const TGuiControl& Control) {
  if (const auto* Label = dynamic_cast<const TGuiControlLabel*>(&Control))
    return Label->CaptionText();
  if (const auto* Link = dynamic_cast<const TGuiControlButtonLink*>(&Control))
    return Link->CaptionText();
  if (const auto* Bump = dynamic_cast<const TGuiControlButtonBump*>(&Control))
    return Bump->CaptionText();
  return nullptr;
}

// The scratch profile's first campaign scenario on the mission screen, with the game's screens
// registered, drawn by the OpenGL device offscreen.
class DialogScreenshotTest : public TGameScreenshotTest {
 protected:
  // The first scenario's campaign mission, its start message confirmed, after a second on the
  // mission screen.
  void ShowMission() {
    NewCampaignMission(1);
    ShowMissionScreen(1);
  }
  // Every caption of the dialog fits its box without being squeezed.
  static void ExpectCaptionsFit(TGuiForm& Dialog) {
    int Texts = 0;
    for (TContainerItem* Item = Dialog.Controls.First(); Item; Item = Item->Next()) {
      const TText* Text = ShownText(static_cast<TGuiControl&>(*Item));
      if (!Text || Text->Text().empty()) continue;
      ++Texts;
      EXPECT_LE(NaturalWidth(*Text), Text->Box().X)
          << Dialog.Name << "/" << Item->Name << ": \""
          << EscapeText(Text->Text(), TQuoteEscape::Keep) << "\"";
    }
    EXPECT_GT(Texts, 0);
  }
};

// The goal picker over the first scenario: the goals the scenario has are greyed, the 32 names
// with their ranges sit in two columns inside the panel.
TEST_F(DialogScreenshotTest, TheGoalDialogOverTheMissionMatchesItsReference) {
  ShowMission();
  Gui->ShowDialog("Goal");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  TGuiForm& Goal = *Gui->Dialog();
  ASSERT_EQ(Goal.Name, "Goal");
  int Disabled = 0;
  for (int Kind = 1; Kind <= 32; ++Kind)
    Disabled += !Goal.FindButton(std::to_string(Kind))->Enabled;
  EXPECT_EQ(Disabled, Players->Current().ActiveMission->GoalCount());
  ExpectCaptionsFit(Goal);
  CompareOrUpdate(Frame, "GoalDialog.png");
}

// The options over the first scenario on a profile set to Hard, with deadlines, in a window, the
// sound effects at 7 and the music at 10: "Hard", "DeadlineOn" and "Windowed" are selected, seven
// and ten lamps lit, the music's right arrow greyed.
TEST_F(DialogScreenshotTest, TheOptionsDialogOverTheMissionMatchesItsReference) {
  ShowMission();
  Register.Difficulty = dfHard;
  Register.Deadline = true;
  Register.SfxVolume = 7;
  Register.MusicVolume = 10;
  Gui->ShowDialog("Options");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  TGuiForm& Options = *Gui->Dialog();
  ASSERT_EQ(Options.Name, "Options");
  for (const char* Selected : {"Hard", "DeadlineOn", "Windowed"})
    EXPECT_TRUE(Options.FindButton(Selected)->Down) << Selected;
  EXPECT_FALSE(Options.FindButton("MusicRight")->Enabled);
  ExpectCaptionsFit(Options);
  CompareOrUpdate(Frame, "OptionsDialog.png");
}

}  // namespace
