// ScreensScreenshotTests.cpp -- the screens' controls drawn for real: the generated data set and
// the English texts, the OpenGL device on SDL's offscreen driver, frames compared with stored
// reference pictures. The help dialog over the menu's picture, a form of every button kind in its
// normal, pointed-at, held and disabled looks, and the mission screen over the first and the last
// campaign scenario with jobs running and a pane selected.
//
// The frames are drawn one to one with the design space and kept at half their size (each pixel
// the mean of four), which still shows every caption's place and look in a small file.
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The game's window on the offscreen driver with the services the screens draw through, the data
// set of the build folder and the English texts.
class ScreensScreenshotTest : public ::testing::Test {
 protected:
  TEnvironment Environment;
  std::unique_ptr<Platform::TPlatform> Window;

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
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
    Platform::TSdlOptions Options;
    Options.Headless = true;
    Window = Platform::CreateSdlPlatform(Options);
    Window->CreateGameWindow({0, 0, kWidth, kHeight}, "Screens");
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Gui = std::make_unique<TGui>();
  }
  void TearDown() override {
    TGuiDialogHelp::SetPages({});
    Gui.reset();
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
    const double Mean = Difference.Mean;
    const int Different = Difference.Different;
    EXPECT_LT(Mean, 0.5) << "mean difference; this frame: " << Keep(Frame, Actual)
                         << ", at full size: " << Keep(Full, Name);
    EXPECT_LE(Different, Frame.Width * Frame.Height / 200)
        << "pixels off by more than 16; this frame: " << Keep(Frame, Actual);
  }

  // A form of that name with a picture behind its controls, over the screen and Margin beyond
  // each edge.
  TGuiForm& AddForm(const std::string& Name, const std::string& Picture, float Margin = 0) {
    TGuiForm& Form = *Gui->AddForm(std::make_unique<TGuiForm>(Name));
    Form.AddControl(std::make_unique<TGuiControlPicture>(
        "", -1000, -Margin, -Margin, 1280 + 2 * Margin, 800 + 2 * Margin, Picture, 0));
    return Form;
  }
};

// Whether most of the pixels in a box of the design space are bright (a caption's glyphs lit).
int LitPixels(const TFrame& Frame, float Left, float Top, float Width, float Height) {
  int Lit = 0;
  for (float Y = Top; Y < Top + Height; ++Y)
    for (float X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P = Frame.At(X, Y);
      Lit += P[0] > 220 && P[1] > 220 && P[2] > 220;
    }
  return Lit;
}

// The help dialog over the menu, on its first page of the mission's rules: the veil darkens the
// menu, the title and the body sit inside the panel, the counter reads "Page 1/9", the left
// arrow is grey, the right one and Close are red.
TEST_F(ScreensScreenshotTest, TheHelpDialogOverTheMenuMatchesItsReference) {
  AddForm("Menu", "FormMenu");
  Gui->AddDialog(std::make_unique<TGuiDialogHelp>());
  std::vector<std::string> Rules;
  for (int Id = sidHelpRules1; Id <= sidHelpRules9; ++Id)
    Rules.push_back(StringTable[Id]);
  TGuiDialogHelp::SetPages(Rules);
  Gui->ShowForm("Menu");
  Gui->ShowDialog("Help");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  TGuiForm& Help = *Gui->Dialog();
  EXPECT_EQ(static_cast<TGuiControl*>(Help.FindControl("Caption"))->GetCaption(),
            "Goals and Prizes");
  EXPECT_EQ(Help.FindControl("Pages")->GetCaption(), "Page 1/9");
  const auto Look = [&] { return "; the frame: " + Keep(Frame, "HelpDialog.png"); };
  // Every text is in its box: lit pixels in the boxes of the title, the body and the counter.
  EXPECT_GT(LitPixels(Frame, -320, -285, 640, 40), 200) << "title" << Look();
  EXPECT_GT(LitPixels(Frame, -320, -235, 640, 450), 2000) << "body" << Look();
  EXPECT_GT(LitPixels(Frame, 120, 225, 200, 60), 100) << "counter" << Look();
  // Outside the panel, only the veiled menu: no white text.
  EXPECT_EQ(LitPixels(Frame, -640, -400, 300, 800), 0) << "left of the panel" << Look();
  CompareOrUpdate(Frame, "HelpDialog.png");
}

// One row per kind (a link, the bump styles 0 to 3, the radio styles 0 to 2), one column per
// look: normal, under the pointer, held (for a radio button: selected and under the pointer),
// and disabled.
TEST_F(ScreensScreenshotTest, EveryButtonKindInEveryLookMatchesItsReference) {
  // The panel's frame and its top rule lie beyond the screen, so that no button covers them.
  TGuiForm& Form = AddForm("Buttons", "Dialog68", 120);
  const TClickHandler None;
  struct TRow {
    float Height;
    std::function<TGuiControlButton*(const std::string& Name, float Left, float Top)> Make;
  };
  const auto Bump = [&](TBumpStyle Style, int Caption) {
    return [&, Style, Caption](const std::string& Name, float Left, float Top) {
      return Form.AddControl(
          std::make_unique<TGuiControlButtonBump>(Name, 0, Left, Top, None, Caption, Style));
    };
  };
  const auto Radio = [&](TBumpSelStyle Style, int Caption) {
    return [&, Style, Caption](const std::string& Name, float Left, float Top) {
      return Form.AddControl(std::make_unique<TGuiControlButtonBumpSel>(Name, 0, Left, Top, None,
                                                                        Caption, Name, Style));
    };
  };
  const TRow Rows[] = {
      {40,
       [&](const std::string& Name, float Left, float Top) {
         return Form.AddControl(std::make_unique<TGuiControlButtonLink>(
             Name, 0, Left, Top, 300, 40, None, sidWrongProfile, TLinkStyle::Centred));
       }},
      {60, Bump(TBumpStyle::Wide, sidButtonNewScenario)},
      {60, Bump(TBumpStyle::Narrow, sidButtonClose)},
      {60, Bump(TBumpStyle::NarrowOrange, sidButtonOptions)},
      {60, Bump(TBumpStyle::Square, 0)},
      {60, Radio(TBumpSelStyle::WideOrange, sidButtonEasy)},
      {60, Radio(TBumpSelStyle::Wide, sidButtonNormal)},
      {60, Radio(TBumpSelStyle::Narrow, sidButtonHard)},
  };
  float Top = 30;
  int RowNumber = 0;
  for (const TRow& Row : Rows) {
    for (int Look = 0; Look < 4; ++Look) {
      const std::string Name = std::to_string(RowNumber) + "." + std::to_string(Look);
      TGuiControlButton& Button = *Row.Make(Name, 20 + 315.0f * static_cast<float>(Look), Top);
      if (Button.Size.X == 60) Button.SetCaption(Look % 2 ? "\x02" : "\x01");
      switch (Look) {
        case 1:
          Button.MouseEnter();
          break;
        case 2:
          Button.MouseEnter();
          Button.MouseDown();
          break;
        case 3:
          Button.SetEnabled(false);
          break;
        default:
          break;
      }
    }
    Top += Row.Height + 35;
    ++RowNumber;
  }
  Gui->ShowForm("Buttons");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  const auto Look = [&] { return "; the frame: " + Keep(Frame, "ButtonLooks.png"); };
  // The wide bump button is red on the left of its caption, grey when disabled.
  const std::uint8_t* Red = Frame.At(-640 + 20 + 30, -400 + 105 + 30);
  EXPECT_GT(Red[0], Red[1] + 60) << "a red face" << Look();
  const std::uint8_t* Grey = Frame.At(-640 + 20 + 3 * 315 + 30, -400 + 105 + 30);
  EXPECT_NEAR(Grey[0], Grey[2], 12) << "a grey face" << Look();
  EXPECT_GT(Grey[0], 90) << "a grey face" << Look();
  CompareOrUpdate(Frame, "ButtonLooks.png");
}

// The game's screens over a scratch profile: the particle presets, the profiles and every
// registered screen, with the current profile's campaign mission shown on the mission screen.
class MissionScreenshotTest : public ScreensScreenshotTest {
 protected:
  static constexpr float kFrameTime = 1.0f / 64;  // exact in binary: every run ages the same way
  // A folder of this test's own: ctest runs the tests of a program side by side.
  TScratchFolder Scratch;
  const std::filesystem::path Home = Scratch.Path();

  void SetUp() override {
    ScreensScreenshotTest::SetUp();
    Register.PathsFolder = CALVORA_DATA_FOLDER "/Paths/";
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
    ScreensScreenshotTest::TearDown();
  }

  // The scenario's campaign mission, its start message confirmed and its stocks filled, a job
  // started on every pane that can take one (the first slot whose action can start), the pane at
  // Row, Column selected and Seconds of play on the mission screen; then the frame.
  TFrame Play(int Scenario, float Seconds, int Row, int Column) {
    Randomize(20261213);
    TPlayer& Player = Players->Current();
    Player.SelectScenario(Scenario);
    Player.NewCampaignMission();
    TMission& Mission = *Player.ActiveMission;
    Mission.StartShown = true;
    for (int Fill = 0; Fill < 3; ++Fill)
      Mission.DebugCommand(dcFillStocks);
    for (int R = 0; R < 5; ++R)
      for (int C = 0; C < 5; ++C) {
        TPane& Pane = *Mission.GetPane(R, C);
        for (int Slot = 0; Slot < SlotCount; ++Slot)
          if (!Pane.IsActionHidden(Slot) && Pane.CanStartAction(Slot)) {
            Pane.StartAction(Slot);
            break;
          }
      }
    Mission.SelectPane(Row, Column);
    Gui->ShowForm("Mission");
    // No input service: the screen holds the mission, which the test advances itself by a fixed
    // step, so that every run shows the same frame.
    for (float Time = 0; Time < Seconds; Time += kFrameTime) {
      Mission.Update(kFrameTime);
      Particles->Update(kFrameTime);
      Gui->Update();
      Renderer->Render();
    }
    return Draw();
  }

  int Jobs() const {
    int Count = 0;
    for (const auto& Pane : Players->Current().ActiveMission->Panes)
      Count += Pane->Action != akNone;
    return Count;
  }
};

// The first scenario (the tutorial's) after three seconds with its jobs and the centre pane
// selected.
TEST_F(MissionScreenshotTest, TheFirstScenarioAtPlayMatchesItsReference) {
  const TFrame Frame = Play(1, 3, 2, 2);
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_GT(Jobs(), 0);
  CompareOrUpdate(Frame, "MissionScenario1.png");
}

// The last campaign scenario after five seconds with jobs on every pane that can take one and a
// pane selected.
TEST_F(MissionScreenshotTest, TheLastScenarioAtPlayMatchesItsReference) {
  const TFrame Frame = Play(24, 5, 1, 3);
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_GT(Jobs(), 0);
  CompareOrUpdate(Frame, "MissionScenario24.png");
}

}  // namespace
