// SplashMenuScreenshotTests.cpp -- the splash picture and the menu drawn for real: the generated
// data set and the English texts, the OpenGL device on SDL's offscreen driver, frames compared
// with stored reference pictures. The splash picture is drawn on a 4 : 3 window, where it is
// letterboxed; the menu on a 16 : 10 window with its logo effect running, and on a square and a
// wide window the player sized.
//
// The frames are compared at half their size through the screens' screenshot support; the
// window is this fixture's own, since the splash needs a 4 : 3 one.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineImages.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Forms/SplashForm.h"
#include "GameTextures.h"
#include "Languages.h"
#include "Platform.h"
#include "PlatformGraphics.h"
#include "Players.h"
#include "Register.h"
#include "RegisterReset.h"
#include "Screens.h"
#include "ScreensShotSupport.h"
#include "TestSupport.h"
#include "Utils.h"
#include "Widgets/Effects.h"

namespace {

// Pixels of a box of the window (left, top, width, height in pixels) that Test accepts.
template <class TTest>
int Count(const TFrame& Frame, int Left, int Top, int Width, int Height, TTest Test) {
  int Found = 0;
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X)
      Found += Test(Frame.At(X, Y));
  return Found;
}
bool White(const std::uint8_t* P) {
  return P[0] > 220 && P[1] > 220 && P[2] > 220;
}
bool Black(const std::uint8_t* P) {
  return P[0] < 8 && P[1] < 8 && P[2] < 8;
}
// The welcome's yellowish green (0xAAEE44): much more green than blue.
bool WelcomeGreen(const std::uint8_t* P) {
  return P[1] > 180 && P[2] < 120 && P[0] > 100;
}

// The game's window of Width x Height on the offscreen driver with the services the screens draw
// through, the data set of the build folder, the English texts, a scratch profile and every
// registered screen.
class SplashMenuScreenshotTest : public ::testing::Test {
 protected:
  TRegisterReset Settings;
  TEnvironment Environment;
  std::unique_ptr<Platform::TPlatform> Window;
  TScratchFolder Home;  // the profiles' folder, one for each test (they may run side by side)

  void SetUp() override {
    ErrorLog.Create();
    Environment.Set("SDL_VIDEODRIVER", "offscreen");
    Register.SpritePool = 8192;
    Register.TextPool = 256;
    Register.ParticlePool = 4096;
    Register.EffectPool = 128;
    Register.TexturesFolder = CALVORA_DATA_FOLDER "/Textures/";
    Register.BrandingFolder = CALVORA_DATA_FOLDER "/Branding/";
    Register.PathsFolder = CALVORA_DATA_FOLDER "/Paths/";
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
  }
  void TearDown() override {
    Gui.reset();
    Input.reset();
    Players.reset();
    Particles.reset();
    Texts.reset();
    Renderer.reset();
    if (Window) Window->DestroyGameWindow();
    Window.reset();
    ClearStringTable();
    ErrorLog.Free();
  }

  // The menu shown for two seconds of fixed frames from a fixed seed, so that its logo effect
  // and fades have settled, then drawn.
  TFrame DrawSettledMenu() {
    Randomize(20261213);
    Gui->ShowForm("Menu");
    for (float Time = 0; Time < 2; Time += kShotFrameTime) {
      Particles->Update(kShotFrameTime);
      Gui->Update();
      Renderer->Render();
    }
    return Draw();
  }

  // Opens the window and the services on it; the input service is made but never advanced, so
  // the pointer stays outside and nothing moves but what the test advances.
  void Open(int Width, int Height) {
    Register.DesktopWidth = Register.WindowWidth = Width;
    Register.DesktopHeight = Register.WindowHeight = Height;
    Platform::TSdlOptions Options;
    Options.Headless = true;
    Window = Platform::CreateSdlPlatform(Options);
    Window->CreateGameWindow({0, 0, Width, Height}, "Menu");
    Input = std::make_unique<TInput>(*Window);
    Renderer = std::make_unique<TRenderer>(*Window);
    Texts = std::make_unique<TTexts>(*Renderer);
    Particles = std::make_unique<TParticles>();
    DefinePresets();
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "Ann");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui, StartupTextureNames());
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
};

// The data set's 16 : 10 splash picture on a 4 : 3 window (a view of 1280 x 960): the full width,
// black bands of 80 units above and below.
TEST_F(SplashMenuScreenshotTest, TheSplashPictureIsLetterboxedOnAFourByThreeWindow) {
  Open(1280, 960);
  auto* Splash = dynamic_cast<TGuiFormSplash*>(Gui->Forms.Find("Splash"));
  ASSERT_NE(Splash, nullptr);
  ASSERT_TRUE(Splash->PrepareSplashes()) << "the data set has no splash picture";
  EXPECT_EQ(Splash->CurrentSplash(), "Splash1");
  Gui->ShowForm("Splash");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  const auto Look = [&] { return "; the frame: " + Keep(Frame, "Splash.png"); };
  EXPECT_EQ(Count(Frame, 0, 0, 1280, 78, Black), 1280 * 78) << "the band above" << Look();
  EXPECT_EQ(Count(Frame, 0, 882, 1280, 78, Black), 1280 * 78) << "the band below" << Look();
  // The picture's dark ground fills the rest, with its gold ring and name in the middle.
  EXPECT_LT(Count(Frame, 0, 82, 1280, 796, Black), 1280 * 796 / 4) << "the picture" << Look();
  CompareOrUpdate(Frame, "Splash.png");
}

// The menu as the profile Ann first sees it: the welcome, the link to the profiles, the logo with
// its effect, the four buttons, the arrow on "Campaign" and the "About" link, each text inside
// its box.
TEST_F(SplashMenuScreenshotTest, TheMenuMatchesItsReference) {
  Open(1280, 800);
  const TFrame Frame = DrawSettledMenu();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_EQ(Gui->Form()->FindControl("Welcome")->GetCaption(), "Welcome, Ann");
  const auto Look = [&] { return "; the frame: " + Keep(Frame, "Menu.png"); };
  EXPECT_GT(Count(Frame, 390, 25, 500, 40, WelcomeGreen), 300) << "the welcome" << Look();
  EXPECT_EQ(
      Count(Frame, 0, 25, 385, 40, WelcomeGreen) + Count(Frame, 895, 25, 385, 40, WelcomeGreen), 0)
      << "the welcome outside its box" << Look();
  EXPECT_GT(Count(Frame, 440, 60, 400, 30, White), 100) << "Change player" << Look();
  for (int Top : {490, 565, 640, 715})
    EXPECT_GT(Count(Frame, 550, Top + 10, 180, 40, White), 100) << "button at " << Top << Look();
  EXPECT_GT(Count(Frame, 1150, 750, 100, 30, White), 60) << "About" << Look();
  CompareOrUpdate(Frame, "Menu.png");
}

// The menu in windows the player sized away from 16 : 10: a square one shows more height, a wide
// one more width; either way the view follows the window's size as for a display mode, the frame
// has the window's pixels, and the whole layout is in the middle, its texts inside their boxes.
// The references are kept at a quarter of the size, which still shows the layout's place.
struct TSizedMenu {
  int Width, Height;
  float Aspect, ViewWidth, ViewHeight;
  const char* Reference;
};

class SizedMenuScreenshotTest : public SplashMenuScreenshotTest {
 protected:
  void ExpectWholeAndCentred(const TSizedMenu& C) {
    Open(C.Width, C.Height);
    EXPECT_EQ(Register.Width, C.Width);
    EXPECT_EQ(Register.Height, C.Height);
    EXPECT_NEAR(Register.Aspect, C.Aspect, 1e-5);
    EXPECT_NEAR(Register.ViewWidth, C.ViewWidth, 1e-3);
    EXPECT_NEAR(Register.ViewHeight, C.ViewHeight, 1e-3);
    const TFrame Frame = DrawSettledMenu();
    ASSERT_EQ(Frame.Width, C.Width);
    ASSERT_EQ(Frame.Height, C.Height);
    EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
    const auto Look = [&] { return "; the frame: " + Keep(Frame, C.Reference); };
    // Counts the pixels Test accepts in a box of the 1280 x 800 layout, where it lands in the
    // frame.
    const double Scale = C.Width / C.ViewWidth;
    const double Left = (C.Width - 1280 * Scale) / 2, Top = (C.Height - 800 * Scale) / 2;
    const auto InLayout = [&](int X, int Y, int W, int H, auto Test) {
      return Count(Frame, static_cast<int>(Left + X * Scale), static_cast<int>(Top + Y * Scale),
                   static_cast<int>(W * Scale), static_cast<int>(H * Scale), Test);
    };
    const double Area = Scale * Scale;
    EXPECT_GT(InLayout(390, 25, 500, 40, WelcomeGreen), 300 * Area) << "the welcome" << Look();
    EXPECT_EQ(InLayout(0, 25, 385, 40, WelcomeGreen) + InLayout(895, 25, 385, 40, WelcomeGreen), 0)
        << "the welcome outside its box" << Look();
    EXPECT_GT(InLayout(440, 60, 400, 30, White), 100 * Area) << "Change player" << Look();
    for (int ButtonTop : {490, 565, 640, 715})
      EXPECT_GT(InLayout(550, ButtonTop + 10, 180, 40, White), 100 * Area)
          << "button at " << ButtonTop << Look();
    EXPECT_GT(InLayout(1150, 750, 100, 30, White), 60 * Area) << "About" << Look();
    CompareOrUpdate(Halved(Frame), C.Reference);
  }
};

TEST_F(SizedMenuScreenshotTest, SquareWindowShowsMoreHeight) {
  ExpectWholeAndCentred({1000, 1000, 1.0f, 1280.0f, 1280.0f, "MenuSquare.png"});
}

TEST_F(SizedMenuScreenshotTest, WideWindowShowsMoreWidth) {
  ExpectWholeAndCentred({2560, 1080, 2.370370f, 1896.2963f, 800.0f, "MenuWide.png"});
}

}  // namespace
