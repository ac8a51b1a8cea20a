// FormCampaignScreenshotTests.cpp -- the campaign screen drawn for real: the generated data set and
// the English texts, the OpenGL device on SDL's offscreen driver, the frame compared with a stored
// reference picture (at half size, as the other screenshot tests keep them). A profile part-way
// through the campaign: ticks on the completed scenarios, a star, a trophy and both on one, the
// next scenario selected, locks on the rest, the town's view of that progress and the arrow on
// "Start".
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference picture instead of comparing with it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineImages.h"
#include "EngineLanguages.h"
#include "EngineParticles.h"
#include "EngineRegister.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTextures.h"
#include "EngineUtils.h"
#include "Platform.h"
#include "PlatformGraphics.h"
#include "ScreenshotSupport.h"
#include "TestSupport.h"
#include "VexaGuiControlPictures.h"
#include "VexaGuiControlScenario.h"
#include "VexaGuiEffects.h"
#include "VexaGuiFormCampaign.h"
#include "VexaGuiFormMission.h"
#include "VexaGuiScreens.h"
#include "VexaPlayers.h"

namespace {

constexpr int kWidth = 1280;  // the design space one to one
constexpr int kHeight = 800;
const std::string kScreenshots = std::string(CALVORA_FIXTURES) + "/Screenshots/";

struct TFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows from the top

  const std::uint8_t* At(int X, int Y) const {
    return &Rgba[(static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(X)) *
                 4];
  }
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

// Pixels brighter than Level in each channel (a number's glyphs) in a box of the layout, measured
// from its top-left corner.
int BrightPixels(const TFrame& Frame, int Left, int Top, int Width, int Height, int Level) {
  int Lit = 0;
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P = Frame.At(X, Y);
      Lit += P[0] > Level && P[1] > Level && P[2] > Level;
    }
  return Lit;
}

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

// The game's window on the offscreen driver, the data set of the build folder, the English texts,
// a scratch profile and every screen the game registers.
class FormCampaignScreenshotTest : public ::testing::Test {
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
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Campaign");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Gui = std::make_unique<TGui>();
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>((Home / "Players.sav").string(), "Shots");
    RegisterScreens(*Gui);
  }
  void TearDown() override {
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

  static std::string Keep(const TFrame& Frame, const std::string& Name) {
    const std::string Path = ::testing::TempDir() + Name;
    Platform::WritePng(Path, Frame.Rgba, Frame.Width, Frame.Height);
    return Path;
  }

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
    const int White = BrightPixels(Frame, Left + 10, Top + 10, 40, 40, 230);
    if (N <= 8) {
      EXPECT_GT(White, 15) << Keep(Frame, "FormCampaign.png");
    } else {
      EXPECT_EQ(White, 0) << Keep(Frame, "FormCampaign.png");
      EXPECT_GT(BrightPixels(Frame, Left + 18, Top + 34, 24, 10, 180), 5)
          << Keep(Frame, "FormCampaign.png");
    }
  }
  CompareOrUpdate(Frame, "FormCampaign.png");
}

}  // namespace
