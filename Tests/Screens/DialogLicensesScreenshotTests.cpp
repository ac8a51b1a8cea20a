// DialogLicensesScreenshotTests.cpp -- the licences dialog drawn for real over the mission screen
// (Support/ScreensShotSupport.h: the generated data set, the English texts, the OpenGL device
// offscreen), the frame compared with its reference picture. A campaign mission whose shop shows
// every state of a licence (owned, not for sale, too dear, for sale), with one bought and one
// under the pointer.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <cstdint>
#include <string>

#include "EngineGui.h"
#include "Mission.h"
#include "Register.h"
#include "ScreensShotSupport.h"
#include "Widgets/Icons.h"

namespace {

// A campaign scenario whose shop holds owned blueprints, blueprints not for sale, the temple's
// plans (licence 9) and four guilds (13 to 16) for sale.
constexpr int kScenario = 12;
constexpr int kBought = 13;
constexpr int kPointedAt = 14;
constexpr int kAffordable = 15;  // the dearest licence the town can pay for

// The game's screens over a scratch profile.
using DialogLicensesScreenshotTest = TGameScreenshotTest;

// The shop of the twelfth scenario over its mission screen after two seconds of play: one guild
// bought, two more affordable, the last one and the temple's plans too dear; the first affordable
// one under the pointer, its name and price in the tooltip.
TEST_F(DialogLicensesScreenshotTest, TheShopOverTheMissionScreenMatchesItsReference) {
  TMission& Mission = NewCampaignMission(kScenario);
  ASSERT_EQ(Mission.LicenseState(kBought), lsForSale);
  Mission.BuyLicense(kBought);
  ShowMissionScreen(2);
  // Enough money for the guilds up to the third, not for the fourth nor for the temple's plans.
  Mission.Money = LicenseInfo[kAffordable].Price;
  Gui->ShowDialog("Licenses");
  TGuiForm& Shop = *Gui->Dialog();
  ASSERT_EQ(Shop.Name, "Licenses");
  Gui->Update();
  // No cursor follows a pointer here: the icon is told that the pointer arrived.
  Shop.FindControl("License" + std::to_string(kPointedAt))->MouseEnter();
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();

  struct TState {
    int Id;
    std::int32_t State;
  } States[] = {{1, lsOwned},   {kBought, lsOwned},       {3, lsLocked},
                {9, lsTooDear}, {kAffordable, lsForSale}, {16, lsTooDear}};
  for (const TState& Expected : States) {
    const auto* Icon = static_cast<const TGuiControlLicenseIcon*>(
        Shop.FindControl("License" + std::to_string(Expected.Id)));
    EXPECT_EQ(Icon->State, Expected.State) << Expected.Id;
  }
  const std::string Info = Shop.FindControl("Info")->GetCaption();
  EXPECT_EQ(Info.substr(0, Info.find('\r')), "Masons' Guild");
  EXPECT_NE(Info.find("3,500 Dn"), std::string::npos) << Info;

  const auto Look = [&] { return "; the frame: " + Keep(Frame, "LicensesDialog.png"); };
  // The two titles, the tooltip and the Close caption are drawn in their boxes.
  EXPECT_GT(LitPixels(Frame, 320, 166, 640, 30), 100) << "blueprints title" << Look();
  EXPECT_GT(LitPixels(Frame, 320, 356, 640, 30), 100) << "licences title" << Look();
  EXPECT_GT(LitPixels(Frame, 320, 474, 640, 90), 200) << "tooltip" << Look();
  EXPECT_GT(LitPixels(Frame, 560, 582, 160, 40), 50) << "Close" << Look();
  // Outside the panel, only the veiled mission screen: no white text.
  EXPECT_EQ(LitPixels(Frame, 0, 0, 270, 800), 0) << "left of the panel" << Look();
  EXPECT_EQ(LitPixels(Frame, 1010, 0, 270, 800), 0) << "right of the panel" << Look();
  CompareOrUpdate(Frame, "LicensesDialog.png");
}

}  // namespace
