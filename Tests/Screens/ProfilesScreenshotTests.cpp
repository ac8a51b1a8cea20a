// ProfilesScreenshotTests.cpp -- the profiles screen drawn for real with three profiles, the
// second (a name of the most characters the name box takes) chosen and "OK" recommended: the
// generated data set and the English texts, the OpenGL device on SDL's offscreen driver, the frame
// compared with a stored reference picture.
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
#include "VexaGuiEffects.h"
#include "VexaGuiScreens.h"
#include "VexaPlayers.h"

namespace {

constexpr int kWidth = 1280;  // the design space one to one
constexpr int kHeight = 800;
const std::string kScreenshots = std::string(CALVORA_FIXTURES) + "/Screenshots/";
// The widest name the name box takes, in capitals.
const char* const kLongName = "WILHELMINA MORTIMERS";

struct TFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows from the top

  // The pixel at a point given from the layout's top-left corner.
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

// White pixels (a caption's glyphs) in a box given as left, top, width and height.
int WhitePixels(const TFrame& Frame, int Left, int Top, int Width, int Height) {
  int Lit = 0;
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P = Frame.At(X, Y);
      Lit += P[0] > 230 && P[1] > 230 && P[2] > 230;
    }
  return Lit;
}

// The game's window on the offscreen driver with the services the screens draw through, the data
// set of the build folder, the English texts, a scratch profile list and every registered screen.
class ProfilesScreenshotTest : public ::testing::Test {
 protected:
  TEnvironment Environment;
  std::unique_ptr<Platform::TPlatform> Window;
  TScratchFolder Home;

  void SetUp() override {
    ErrorLog.Create();
    Environment.Set("SDL_VIDEODRIVER", "offscreen");
    Register = TRegister{};
    Register.DesktopWidth = Register.WindowWidth = kWidth;
    Register.DesktopHeight = Register.WindowHeight = kHeight;
    Register.SpritePool = 4096;
    Register.TextPool = 256;
    Register.ParticlePool = 1024;
    Register.EffectPool = 64;
    Register.TexturesFolder = CALVORA_DATA_FOLDER "/Textures/";
    Register.BrandingFolder = CALVORA_DATA_FOLDER "/Branding/";
    Register.PathsFolder = CALVORA_DATA_FOLDER "/Paths/";
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
    AssembleCreditStrings();
    Platform::TSdlOptions Options;
    Options.Headless = true;
    Window = Platform::CreateSdlPlatform(Options);
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Profiles");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "Shots");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui);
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

  // A few GUI frames (the screen takes the input in the first), then two drawn frames (the second
  // shows what stays).
  TFrame Draw() {
    for (int Step = 0; Step < 3; ++Step) {
      Gui->Update();
      Particles->Update(1.0f / 64);
    }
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
  const TFrame Frame = Draw();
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
    EXPECT_GE(WhitePixels(Frame, Box.Left, Box.Top, Box.Width, Box.Height), 40)
        << Box.What << Look();
  // No caption runs out of its slot or its button: nothing white in the gaps between the slots,
  // beside the slot column or between the buttons.
  for (int Slot = 0; Slot < 3; ++Slot)
    EXPECT_EQ(WhitePixels(Frame, 490, 310 + 70 * Slot, 300, 10), 0)
        << "below slot " << Slot << Look();
  EXPECT_EQ(WhitePixels(Frame, 300, 250, 185, 200), 0) << "left of the slots" << Look();
  EXPECT_EQ(WhitePixels(Frame, 795, 250, 185, 200), 0) << "right of the slots" << Look();
  EXPECT_EQ(WhitePixels(Frame, 490, 460, 300, 200), 0) << "the unused slots" << Look();
  EXPECT_EQ(WhitePixels(Frame, 522, 715, 16, 60), 0) << "between New and Delete" << Look();
  EXPECT_EQ(WhitePixels(Frame, 742, 715, 16, 60), 0) << "between Delete and OK" << Look();
  CompareOrUpdate(Frame, "ProfilesScreen.png");
}

}  // namespace
