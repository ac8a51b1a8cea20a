// FormCampaignScreenshotTests.cpp -- the campaign screen drawn for real
// (Support/ScreensShotSupport.h: the generated data set, the English texts, the OpenGL device
// offscreen), the frame compared with its reference picture. A profile part-way through the
// campaign: ticks on the completed scenarios, a star, a trophy and both on one, the next scenario
// selected, locks on the rest, the town's view of that progress and the arrow on "Start".
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <cstdint>
#include <set>

#include "EngineTextures.h"
#include "Forms/CampaignForm.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"
#include "Widgets/Pictures.h"

namespace {

// How many different colours (to 1/16 per channel) a box of the layout shows: a picture has many,
// a plain fill one or two.
std::size_t Colours(const TFrame& Frame, int Left, int Top, int Width, int Height) {
  std::set<int> Seen;
  for (int Y = Top; Y < Top + Height; Y += 2)
    for (int X = Left; X < Left + Width; X += 2) {
      const std::uint8_t* P = Frame.At(X, Y);
      Seen.insert((P[0] >> 4) << 8 | (P[1] >> 4) << 4 | P[2] >> 4);
    }
  return Seen.size();
}

// The game's screens over a scratch profile.
using FormCampaignScreenshotTest = TGameScreenshotTest;

// Scenarios 1..7 won, a star on 2, a trophy on 3 and both on 5: ticks on 1..7, scenario 8 open
// and selected, locks on 9..24, and the fifth stage of the town.
TEST_F(FormCampaignScreenshotTest, APartlyPlayedCampaignMatchesItsReference) {
  TPlayer& Player = Players->Current();
  for (int N = 1; N <= 7; ++N)
    Player.SetProgress(N, {1, static_cast<std::uint8_t>(N == 2 || N == 5),
                           static_cast<std::uint8_t>(N == 3 || N == 5)});
  Gui->ShowForm("Campaign");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  auto& Screen = static_cast<TGuiFormCampaign&>(*Gui->Form());
  ASSERT_EQ(Screen.Name, "Campaign");
  EXPECT_EQ(Screen.View->Texture, "View5");
  EXPECT_EQ(Player.CampaignScenario, 8);

  // The town fills the view's box with a picture, not a plain fill.
  EXPECT_GT(Colours(Frame, 130, 130, 1020, 540), 200u) << Keep(Frame, "FormCampaign.png");
  // Each number is drawn inside its icon's face: white on an open icon, dimmed on a locked one
  // (seen below the lock, which covers the face's upper right).
  for (int N : {1, 7, 8, 12, 24}) {
    SCOPED_TRACE(N);
    const TVector Corner = TGuiFormCampaign::IconPlace(N);
    const int Left = static_cast<int>(Corner.X);
    const int Top = static_cast<int>(Corner.Y);
    const int White = LitPixels(Frame, Left + 10, Top + 10, 40, 40, 230);
    if (N <= 8) {
      EXPECT_GT(White, 15) << Keep(Frame, "FormCampaign.png");
    } else {
      EXPECT_EQ(White, 0) << Keep(Frame, "FormCampaign.png");
      EXPECT_GT(LitPixels(Frame, Left + 18, Top + 34, 24, 10, 180), 5)
          << Keep(Frame, "FormCampaign.png");
    }
  }
  CompareOrUpdate(Frame, "FormCampaign.png");
}

}  // namespace
