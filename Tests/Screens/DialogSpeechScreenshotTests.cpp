// DialogSpeechScreenshotTests.cpp -- the speech-bubble dialogs drawn for real over the mission
// screen: the generated data set and the English texts, the OpenGL device on SDL's offscreen
// driver, frames compared with stored reference pictures (at half size, as the other screenshot
// tests keep them). The start words over the first scenario, the end words with their petals over
// a won scenario, and the longest congratulation; and every English text these dialogs show fits
// the bubble without being squeezed.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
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
#include "VexaGuiDialogSpeech.h"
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

// Bright pixels (a caption's glyphs) in a box of the layout, measured from its top-left corner.
int LitPixels(const TFrame& Frame, int Left, int Top, int Width, int Height) {
  int Lit = 0;
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P =
          &Frame.Rgba[(static_cast<std::size_t>(Y) * static_cast<std::size_t>(Frame.Width) +
                       static_cast<std::size_t>(X)) *
                      4];
      Lit += P[0] > 220 && P[1] > 220 && P[2] > 220;
    }
  return Lit;
}

// The game's window on the offscreen driver, the data set of the build folder, the English texts,
// the particle presets, a scratch profile and every screen the game registers.
class DialogSpeechScreenshotTest : public ::testing::Test {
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
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Speech");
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

  // The campaign mission of Scenario (its start message confirmed or not) on the mission screen,
  // held by the screen and advanced by the test for Seconds with a fixed step, so that every run
  // shows the same frame.
  TMission& Play(int Scenario, bool StartConfirmed, float Seconds) {
    Randomize(20261213);
    TPlayer& Player = Players->Current();
    Player.SelectScenario(Scenario);
    Player.NewCampaignMission();
    TMission& Mission = *Player.ActiveMission;
    Mission.StartShown = StartConfirmed;
    Gui->ShowForm("Mission");
    Advance(Seconds);
    return Mission;
  }
  // Seconds of frames: the mission (unless it is over), the particles, the GUI and a drawn frame
  // each.
  void Advance(float Seconds, bool RunMission = true) {
    for (float Time = 0; Time < Seconds; Time += kFrameTime) {
      if (TMission* Mission = ShownMission(); Mission && RunMission) Mission->Update(kFrameTime);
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
