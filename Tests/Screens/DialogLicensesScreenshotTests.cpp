// DialogLicensesScreenshotTests.cpp -- the licences dialog drawn for real over the mission screen:
// the generated data set and the English texts, the OpenGL device on SDL's offscreen driver, the
// frame compared with a stored reference picture. A campaign mission whose shop shows every state
// of a licence (owned, not for sale, too dear, for sale), with one bought and one under the
// pointer.
//
// The frame is drawn one to one with the design space and kept at half its size (each pixel the
// mean of four). CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference picture instead of comparing.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineImages.h"
#include "EngineLanguages.h"
#include "EngineParticles.h"
#include "EngineRegister.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineUtils.h"
#include "Platform.h"
#include "PlatformGraphics.h"
#include "ScreenshotSupport.h"
#include "TestSupport.h"
#include "VexaGuiControlIcons.h"
#include "VexaGuiDialogHelp.h"
#include "VexaGuiEffects.h"
#include "VexaGuiFormMission.h"
#include "VexaGuiScreens.h"
#include "VexaMission.h"
#include "VexaPlayers.h"

namespace {

constexpr int kWidth = 1280;  // the design space one to one
constexpr int kHeight = 800;
constexpr float kFrameTime = 1.0f / 64;  // exact in binary: every run ages the same way
const std::string kScreenshots = std::string(CALVORA_FIXTURES) + "/Screenshots/";

// A campaign scenario whose shop holds owned blueprints, blueprints not for sale, the temple's
// plans (licence 9) and four guilds (13 to 16) for sale.
constexpr int kScenario = 12;
constexpr int kBought = 13;
constexpr int kPointedAt = 14;
constexpr int kAffordable = 15;  // the dearest licence the town can pay for

struct TFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows from the top
};

// The frame at half its width and height, each pixel the mean of a square of four.
TFrame Halved(const TFrame& Full) {
  TFrame Half;
  Half.Width = Full.Width / 2;
  Half.Height = Full.Height / 2;
  Half.Rgba.resize(static_cast<std::size_t>(Half.Width * Half.Height) * 4);
  const auto Row = static_cast<std::size_t>(Full.Width) * 4;
  for (std::size_t Y = 0; Y < static_cast<std::size_t>(Half.Height); ++Y)
    for (std::size_t X = 0; X < static_cast<std::size_t>(Half.Width); ++X)
      for (std::size_t Channel = 0; Channel < 4; ++Channel) {
        const std::size_t At = 2 * Y * Row + 2 * X * 4 + Channel;
        const int Sum =
            Full.Rgba[At] + Full.Rgba[At + 4] + Full.Rgba[At + Row] + Full.Rgba[At + Row + 4];
        Half.Rgba[(Y * static_cast<std::size_t>(Half.Width) + X) * 4 + Channel] =
            static_cast<std::uint8_t>((Sum + 2) / 4);
      }
  return Half;
}

// The pixels in a box of the layout (left, top from its corner) that are nearly white: the
// glyphs of a white caption.
int LitPixels(const TFrame& Frame, int Left, int Top, int Width, int Height) {
  int Lit = 0;
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P = &Frame.Rgba[(static_cast<std::size_t>(Y) * Frame.Width + X) * 4];
      Lit += P[0] > 220 && P[1] > 220 && P[2] > 220;
    }
  return Lit;
}

// The game's window on the offscreen driver with every screen registered over a scratch profile,
// the data set of the build folder and the English texts.
class DialogLicensesScreenshotTest : public ::testing::Test {
 protected:
  TEnvironment Environment;
  std::unique_ptr<Platform::TPlatform> Window;
  // A folder of this test's own: ctest runs the tests of a program side by side.
  TScratchFolder Scratch;
  const std::filesystem::path Home = Scratch.Path();

  void SetUp() override {
    ErrorLog.Create();
    Environment.Set("SDL_VIDEODRIVER", "offscreen");
    Register = TRegister{};
    Register.DesktopWidth = Register.WindowWidth = kWidth;
    Register.DesktopHeight = Register.WindowHeight = kHeight;
    Register.SpritePool = 8192;
    Register.TextPool = 256;
    Register.ParticlePool = 4096;
    Register.EffectPool = 128;
    Register.TexturesFolder = CALVORA_DATA_FOLDER "/Textures/";
    Register.BrandingFolder = CALVORA_DATA_FOLDER "/Branding/";
    Register.PathsFolder = CALVORA_DATA_FOLDER "/Paths/";
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
    Platform::TSdlOptions Options;
    Options.Headless = true;
    Window = Platform::CreateSdlPlatform(Options);
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Licences");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>((Home / "Players.sav").string(), "Shots");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui);
  }
  void TearDown() override {
    TGuiDialogHelp::SetPages({});
    Gui.reset();
    Players.reset();
    Particles.reset();
    SavedPause = false;
    Texts.reset();
    Renderer.reset();
    Window->DestroyGameWindow();
    Window.reset();
    ClearStringTable();
    Register = TRegister{};
    ErrorLog.Free();
  }

  // The GUI's frame, then two drawn frames (the second shows what stays).
  TFrame Draw() {
    Gui->Update();
    Renderer->Render();
    Renderer->Render();
    TFrame Frame;
    Frame.Rgba = Renderer->GraphicsDevice().ReadFrame(Frame.Width, Frame.Height);
    return Frame;
  }

  // Writes a frame where a failing test can point to it.
  static std::string Keep(const TFrame& Frame, const std::string& Name) {
    const std::string Path = ::testing::TempDir() + Name;
    Platform::WritePng(Path, Frame.Rgba, Frame.Width, Frame.Height);
    return Path;
  }

  // The frame at half size looks like the reference picture Name of the fixtures, or rewrites it
  // when asked.
  void CompareOrUpdate(const TFrame& Full, const std::string& Name) {
    const TFrame Frame = Halved(Full);
    const std::string File = kScreenshots + Name;
    if (const char* Update = std::getenv("CALVORA_UPDATE_SCREENSHOTS"); Update && *Update == '1') {
      ASSERT_EQ(Platform::WritePng(File, Frame.Rgba, Frame.Width, Frame.Height), "");
      GTEST_SKIP() << "reference rewritten: " << File;
    }
    const std::string Actual = std::filesystem::path(Name).stem().string() + "-actual.png";
    const std::optional<std::string> Stored = ReadTextFile(File);
    ASSERT_TRUE(Stored) << "no reference picture " << File;
    const TImage Reference = DecodeImage(*Stored, 1, 4096);
    ASSERT_EQ(Reference.Width, Frame.Width);
    ASSERT_EQ(Reference.Height, Frame.Height);
    const TPictureDifference Difference =
        DifferenceFrom(Frame.Rgba, Frame.Width, Frame.Height, Reference);
    EXPECT_LT(Difference.Mean, 0.5) << "mean difference; this frame: " << Keep(Frame, Actual)
                                    << ", at full size: " << Keep(Full, Name);
    EXPECT_LE(Difference.Different, Frame.Width * Frame.Height / 200)
        << "pixels off by more than 16; this frame: " << Keep(Frame, Actual);
  }
};

// The shop of the twelfth scenario over its mission screen after two seconds of play: one guild
// bought, two more affordable, the last one and the temple's plans too dear; the first affordable
// one under the pointer, its name and price in the tooltip.
TEST_F(DialogLicensesScreenshotTest, TheShopOverTheMissionScreenMatchesItsReference) {
  Randomize(20261213);
  TPlayer& Player = Players->Current();
  Player.SelectScenario(kScenario);
  Player.NewCampaignMission();
  TMission& Mission = *Player.ActiveMission;
  Mission.StartShown = true;
  ASSERT_EQ(Mission.LicenseState(kBought), lsForSale);
  Mission.BuyLicense(kBought);
  Gui->ShowForm("Mission");
  // No input service: the screen holds the mission, which the test advances itself by a fixed
  // step, so that every run shows the same frame.
  for (float Time = 0; Time < 2; Time += kFrameTime) {
    Mission.Update(kFrameTime);
    Particles->Update(kFrameTime);
    Gui->Update();
    Renderer->Render();
  }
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
