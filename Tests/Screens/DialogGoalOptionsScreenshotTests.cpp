// DialogGoalOptionsScreenshotTests.cpp -- the goal and options dialogs drawn for real over the
// mission screen of the first campaign scenario: the generated data set, the English texts and
// the OpenGL device on SDL's offscreen driver. Every caption must fit its box unsqueezed (the
// English texts are written to fit), and the frames are compared, at half size, with stored
// reference pictures; CALVORA_UPDATE_SCREENSHOTS=1 rewrites the references instead.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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
#include "VexaGuiControlButtons.h"
#include "VexaGuiControlPictures.h"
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
    Platform::TSdlOptions Options;
    Options.Headless = true;
    Window = Platform::CreateSdlPlatform(Options);
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Dialogs");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Gui = std::make_unique<TGui>();
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>((Home / "Players.sav").string(), "Shots");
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

  // The first scenario's campaign mission, its start message confirmed, after a second on the
  // mission screen (held: no input service), advanced by a fixed step.
  void ShowMission() {
    Randomize(20261213);
    TPlayer& Player = Players->Current();
    Player.SelectScenario(1);
    Player.NewCampaignMission();
    TMission& Mission = *Player.ActiveMission;
    Mission.StartShown = true;
    Gui->ShowForm("Mission");
    for (float Time = 0; Time < 1; Time += kFrameTime) {
      Mission.Update(kFrameTime);
      Particles->Update(kFrameTime);
      Gui->Update();
      Renderer->Render();
    }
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
  // The frame at half size looks like the reference picture Name, or rewrites it when asked.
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
