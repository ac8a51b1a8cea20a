// DialogMessagesScreenshotTests.cpp -- the query, message, input and about dialogs drawn for real
// over the mission screen of the first campaign scenario: the generated data set and the English
// texts, the OpenGL device on SDL's offscreen driver, frames compared with stored reference
// pictures.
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
#include "EngineInput.h"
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

  // The pixel under a point of the design space.
  const std::uint8_t* At(float X, float Y) const {
    const auto Column = static_cast<std::size_t>(X + kWidth / 2);
    const auto Row = static_cast<std::size_t>(Y + kHeight / 2);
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

// Bright pixels (a caption's glyphs) in a box of the design space given as left, top, width and
// height from the layout's top-left corner.
int LitPixels(const TFrame& Frame, float Left, float Top, float Width, float Height) {
  int Lit = 0;
  for (float Y = Top; Y < Top + Height; ++Y)
    for (float X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P = Frame.At(X - kWidth / 2, Y - kHeight / 2);
      Lit += P[0] > 220 && P[1] > 220 && P[2] > 220;
    }
  return Lit;
}

struct TShot;

// The game's window on the offscreen driver with the services the screens draw through, the data
// set of the build folder, the English texts, a scratch profile and every registered screen.
class DialogScreenshotTest : public ::testing::Test {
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
    AssembleCreditStrings();
    Platform::TSdlOptions Options;
    Options.Headless = true;
    Window = Platform::CreateSdlPlatform(Options);
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Dialogs");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>((Home / "Players.sav").string(), "Shots");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui);
  }
  void TearDown() override {
    Gui.reset();
    Input.reset();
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

  // The first scenario's campaign mission, its start message confirmed and its stocks filled,
  // after three seconds on the mission screen; then the dialog of that name opened with Text. No
  // timeline runs, so the dialog shows at once at full strength; the input service is made only
  // now and never advanced, so the mission stands still and the caret of a text box shows.
  TFrame ShowOverMission(const std::string& Dialog, const std::string& Text,
                         const std::string& Typed = "") {
    Randomize(20261213);
    TPlayer& Player = Players->Current();
    Player.SelectScenario(1);
    Player.NewCampaignMission();
    TMission& Mission = *Player.ActiveMission;
    Mission.StartShown = true;
    for (int Fill = 0; Fill < 3; ++Fill)
      Mission.DebugCommand(dcFillStocks);
    Gui->ShowForm("Mission");
    for (float Time = 0; Time < 3; Time += kFrameTime) {
      Mission.Update(kFrameTime);
      Particles->Update(kFrameTime);
      Gui->Update();
      Renderer->Render();
    }
    Input = std::make_unique<TInput>(*Window);
    DialogText = Text;
    ClearDialogCallback();
    Gui->ShowDialog(Dialog);
    Gui->Update();  // the dialog takes input: the input dialog starts its text entry
    for (const char C : Typed)
      Input->CharInput(static_cast<unsigned char>(C));
    return Draw();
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

  // One dialog's frame checked (below).
  void Check(const TShot& Shot);
};

// Where text may be: a box given as left, top, width and height from the layout's corner.
struct TBox {
  const char* What;
  float Left, Top, Width, Height;
  int MinLit;  // lit pixels inside at least
};

// One dialog over the mission screen.
struct TShot {
  const char* Dialog;
  int TextId;  // DialogText
  const char* Typed;
  const char* Reference;
  std::vector<TBox> Lit;  // each text lit inside its box
  TBox Panel;             // nothing lit left or right of it
};

const TBox kSmallPanel = {"panel", 310, 250, 660, 300, 0};

// The dialog's texts lit inside their boxes, nothing lit beside the panel (the veil dims the
// mission's white counters too), and the frame as its reference.
void DialogScreenshotTest::Check(const TShot& Shot) {
  const TFrame Frame = ShowOverMission(Shot.Dialog, StringTable[Shot.TextId], Shot.Typed);
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  ASSERT_NE(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->Dialog()->Name, Shot.Dialog);
  const auto Look = [&] { return "; the frame: " + Keep(Frame, Shot.Reference); };
  for (const TBox& Box : Shot.Lit)
    EXPECT_GE(LitPixels(Frame, Box.Left, Box.Top, Box.Width, Box.Height), Box.MinLit)
        << Box.What << Look();
  const TBox& Panel = Shot.Panel;
  EXPECT_EQ(LitPixels(Frame, 0, 0, Panel.Left - 5, 800), 0) << "left of the panel" << Look();
  const float Right = Panel.Left + Panel.Width + 5;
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
