// DialogSpeechScreenshotTests.cpp -- the speech-bubble dialogs drawn for real over the mission
// screen (Support/ScreensShotSupport.h: the generated data set, the English texts, the OpenGL
// device offscreen), each frame compared with its reference picture. The start words over the
// first scenario, the end words with their petals over a won scenario, and the longest
// congratulation; and every English text these dialogs show fits the bubble without being
// squeezed.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTextures.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"
#include "Widgets/Pictures.h"

namespace {

// The game's screens over a scratch profile, with a campaign mission on the mission screen.
class DialogSpeechScreenshotTest : public TGameScreenshotTest {
 protected:
  // The campaign mission of Scenario (its start message confirmed or not) on the mission screen
  // after Seconds of play.
  TMission& Play(int Scenario, bool StartConfirmed, float Seconds) {
    TMission& Mission = NewCampaignMission(Scenario, StartConfirmed);
    ShowMissionScreen(Seconds);
    return Mission;
  }

  // The words are in the bubble's text box, and nothing white is left of the face.
  void ExpectWordsInTheBubble(const TFrame& Frame, const std::string& Name) {
    EXPECT_GT(LitPixels(Frame, 450, 320, 480, 160), 1500)
        << "words; the frame: " << Keep(Frame, Name);
    EXPECT_GT(LitPixels(Frame, 830, 487, 100, 25), 40) << "OK; the frame: " << Keep(Frame, Name);
    EXPECT_EQ(LitPixels(Frame, 0, 0, 280, 800), 0) << "left of the bubble: " << Keep(Frame, Name);
  }
};

// The first scenario's start words over its town, before the tutorial's first message.
TEST_F(DialogSpeechScreenshotTest, TheStartDialogOverTheFirstScenarioMatchesItsReference) {
  TMission& Mission = Play(1, false, 0.5f);
  ASSERT_EQ(Gui->Dialog(), Gui->Dialogs.Find("Start"));
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_EQ(Gui->Dialog()->FindControl("Content")->GetCaption(), StringTable[Mission.StartText]);
  ExpectWordsInTheBubble(Frame, "DialogStart.png");
  CompareOrUpdate(Frame, "DialogStart.png");
}

// A won scenario's end words with a second and a half of the petals.
TEST_F(DialogSpeechScreenshotTest, TheEndDialogWithItsPetalsMatchesItsReference) {
  TMission& Mission = Play(2, true, 0.5f);
  Mission.DebugCommand(dcWinWithinStar);
  Advance(1.5f, false);
  ASSERT_EQ(Gui->Dialog(), Gui->Dialogs.Find("End"));
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_EQ(Gui->Dialog()->FindControl("Content")->GetCaption(), StringTable[Mission.EndText]);
  ExpectWordsInTheBubble(Frame, "DialogEnd.png");
  CompareOrUpdate(Frame, "DialogEnd.png");
}

// The longest congratulation: the star and, on the next line, the trophy too.
TEST_F(DialogSpeechScreenshotTest, TheCongratulationsDialogMatchesItsReference) {
  Play(5, true, 0.5f);
  Players->Current().AwardMessage = StringTable[sidAwardStar] + "\r" + StringTable[sidAwardTrophy2];
  Gui->ShowDialog("Congratulations");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  ExpectWordsInTheBubble(Frame, "DialogCongratulations.png");
  CompareOrUpdate(Frame, "DialogCongratulations.png");
}

// Every English text these dialogs can show is laid out at its own size: no line is narrowed to
// the bubble's width and no text flattened to its height.
TEST_F(DialogSpeechScreenshotTest, EveryTextOfTheBubbleFitsWithoutSqueezing) {
  const std::string Break = "\r";
  const std::vector<std::string> Words = {
      StringTable[sidScenarioStart1],
      StringTable[sidScenarioStart2],
      StringTable[sidScenarioStart3],
      StringTable[sidScenarioEnd1],
      StringTable[sidScenarioEnd2],
      StringTable[sidScenarioEnd3],
      StringTable[sidAwardStar],
      StringTable[sidAwardTrophy1],
      StringTable[sidAwardStar] + Break + StringTable[sidAwardTrophy2],
      StringTable[sidCompletedStars],
      StringTable[sidCompletedTrophies],
      StringTable[sidCompletedStars] + Break + StringTable[sidCompletedTrophies],
      StringTable[sidComletedCampaign],
  };
  Gui->ShowDialog("Congratulations");
  auto& Content = static_cast<TGuiControlLabel&>(*Gui->Dialog()->FindControl("Content"));
  for (const std::string& Text : Words) {
    SCOPED_TRACE(Text);
    ASSERT_FALSE(Text.empty());
    Content.SetCaption(Text);
    Gui->Update();
    const TText& Shown = *Content.CaptionText();
    ASSERT_EQ(Shown.Text(), Text);
    for (std::size_t I = 0; I < Text.size(); ++I) {
      const auto Code = static_cast<unsigned char>(Text[I]);
      const TVector Natural = VectorScale(Shown.Font()->SegmentSize(Code), Shown.Scale());
      const TVector Laid = Shown.Glyphs()[I].Sprite->Size();
      ASSERT_FLOAT_EQ(Laid.X, Natural.X) << "narrowed at character " << I;
      ASSERT_FLOAT_EQ(Laid.Y, Natural.Y) << "flattened at character " << I;
    }
  }
}

}  // namespace
