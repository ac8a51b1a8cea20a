// FormPreviewSandboxScreenshotTests.cpp -- the preview and sandbox set-up screens drawn for real:
// the generated data set and the English texts, the OpenGL device on SDL's offscreen driver,
// frames compared with stored reference pictures.
//
// The frames are drawn one to one with the design space and kept at half their size (each pixel
// the mean of four), which still shows every caption's place and look in a small file.
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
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
#include "VexaGuiDialogHelp.h"
#include "VexaGuiEffects.h"
#include "VexaGuiFormPreview.h"
#include "VexaGuiScreens.h"
#include "VexaMission.h"
#include "VexaPlayers.h"

namespace {

constexpr int kWidth = 1280;  // the design space one to one
constexpr int kHeight = 800;
constexpr float kFrameTime = 1.0f / 64;  // exact in binary: every run ages the same way
const std::string kScreenshots = std::string(CALVORA_FIXTURES) + "/Screenshots/";

struct TFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows from the top

  // The pixel at a point given from the layout's top-left corner.
  const std::uint8_t* At(float X, float Y) const {
    const auto Column = static_cast<std::size_t>(X);
    const auto Row = static_cast<std::size_t>(Y);
    return &Rgba[(Row * static_cast<std::size_t>(Width) + Column) * 4];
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

// Where a caption must be lit: a box given as left, top, width and height from the layout's
// top-left corner.
struct TBox {
  const char* What;
  float Left, Top, Width, Height;
  int MinLit;  // white pixels inside at least
};

// White pixels (a caption's glyphs) in Box.
int LitPixels(const TFrame& Frame, const TBox& Box) {
  int Lit = 0;
  for (float Y = Box.Top; Y < Box.Top + Box.Height; ++Y)
    for (float X = Box.Left; X < Box.Left + Box.Width; ++X) {
      const std::uint8_t* P = Frame.At(X, Y);
      Lit += P[0] > 220 && P[1] > 220 && P[2] > 220;
    }
  return Lit;
}

// The game's window on the offscreen driver with the services the screens draw through, the data
// set of the build folder, the English texts, a scratch profile and every registered screen.
class FrontScreenshotTest : public ::testing::Test {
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
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Front");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>((Home / "Players.sav").string(), "Shots");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui);
    Randomize(20261213);
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    Particles.reset();
    Texts.reset();
    Renderer.reset();
    Window->DestroyGameWindow();
    Window.reset();
    ClearDialogCallback();
    DialogText.clear();
    ClearStringTable();
    Register = TRegister{};
    ErrorLog.Free();
  }

  TPlayer& Player() { return Players->Current(); }

  // The form Name shown; no timeline and no input service run, so nothing moves and dialogs show
  // at once at full strength.
  void Open(const std::string& Name) {
    Gui->ShowForm(Name);
    Gui->Update();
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

  // No error logged, each caption lit inside its box, and the frame at half size like the
  // reference picture Name of the fixtures (or that picture rewritten when asked).
  void Check(const TFrame& Full, const std::vector<TBox>& Lit, const std::string& Name) {
    EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
    for (const TBox& Box : Lit)
      EXPECT_GE(LitPixels(Full, Box), Box.MinLit)
          << Box.What << "; the frame: " << Keep(Full, Name);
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

// The preview of a campaign mission that has run for a while: the town with its buildings and
// jobs standing still, the clock and goals at the top, the statistics, and the three buttons.
TEST_F(FrontScreenshotTest, ThePreviewOfAStoredCampaignMissionMatchesItsReference) {
  Player().SelectScenario(10);
  Player().NewCampaignMission();
  TMission& Mission = *Player().CampaignMission;
  Mission.StartShown = true;
  for (float Time = 0; Time < 95; Time += kFrameTime)
    Mission.Update(kFrameTime);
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
