// GameWindowTests.cpp -- the game window the player sizes, on the Null platform: the view follows
// every new size as it follows a display-mode switch, the frame has the window's real pixels and
// the pointer lands where it points; the full-screen key and back return to the sized window; the
// normal window is remembered in Game.ini and restored only while it fits a display; Game.ini is
// written as soon as the display mode changes.
#include <optional>
#include <string>
#include <vector>

#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTestSupport.h"
#include "Game.h"
#include "NullPlatform.h"
#include "Register.h"

using Platform::TKey;
using Platform::TWindowRect;

namespace {

// The default window on the Null platform's 1920 x 1080 desktop: 85 % of its height at 16 : 10,
// centred.
const TWindowRect kDefaultWindow{226, 81, 1468, 918};

// What the game had made of the window at one frame.
struct TSeen {
  int Width = 0, Height = 0;  // Register's back buffer
  float Aspect = 0.0f, ViewWidth = 0.0f, ViewHeight = 0.0f;
  int DeviceWidth = 0, DeviceHeight = 0;  // what the graphics device was told
  float DeviceViewWidth = 0.0f, DeviceViewHeight = 0.0f;
  bool FullScreen = false;
};

TSeen Look() {
  TSeen Seen{Register.Width, Register.Height, Register.Aspect, Register.ViewWidth,
             Register.ViewHeight};
  const auto& Device =
      dynamic_cast<const Platform::TNullGraphicsDevice&>(Renderer->GraphicsDevice());
  Seen.DeviceWidth = Device.PixelWidth;
  Seen.DeviceHeight = Device.PixelHeight;
  Seen.DeviceViewWidth = Device.ViewWidth;
  Seen.DeviceViewHeight = Device.ViewHeight;
  Seen.FullScreen = Register.FullScreen;
  return Seen;
}

class GameWindowTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;

  void SetUp() override {
    TFreshUserTest::SetUp();
    Options.Frames = 12;
    Options.FullScreen = false;  // --windowed
    InstallGame(Platform);
  }

  int Run() { return RunGame(Platform, Options); }
  std::string GameIni() { return ReadTextFile(SaveFolder() + "Game.ini").value_or(""); }
};

// A window sized to W x H (times the screen's pixel density) gives the view of the same formulas
// as a display mode of that size: 1280 units wide up to 16 : 10, wider beyond, the height from
// the aspect. The pointer at the pixel where the layout's top-left corner lands reads as that
// corner.
TEST_F(GameWindowTest, ASizedWindowGivesTheViewOfItsSize) {
  struct TCase {
    const char* Name;
    int Width, Height, PixelScale;
    float Aspect, ViewWidth, ViewHeight;
  };
  const TCase Cases[] = {
      {"square", 1000, 1000, 1, 1.0f, 1280.0f, 1280.0f},
      {"wide", 2560, 1080, 1, 2.370370f, 1896.2963f, 800.0f},
      {"square on a high-density screen", 1000, 1000, 2, 1.0f, 1280.0f, 1280.0f},
      {"16 : 10", 1440, 900, 1, 1.6f, 1280.0f, 800.0f},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Platform::TNullPlatform Fresh;
    InstallGame(Fresh);
    Fresh.PixelScale = C.PixelScale;
    TSeen Before, After;
    float MouseX = -1.0f, MouseY = -1.0f;
    Fresh.OnFrame = [&](int Frame) {
      if (Frame == 2) {
        Before = Look();
        Fresh.ResizeWindow(C.Width, C.Height);
      } else if (Frame == 4) {
        After = Look();
        // The layout's corner (-640, -400 from the centre) in the frame's pixels.
        Fresh.SetCursor(
            (-640.0f / Register.ViewWidth + 0.5f) * static_cast<float>(Register.Width),
            (-400.0f / Register.ViewHeight + 0.5f) * static_cast<float>(Register.Height));
      } else if (Frame == 5) {
        MouseX = (Input->MouseX() - 0.5f) * Register.ViewWidth + 640.0f;
        MouseY = (Input->MouseY() - 0.5f) * Register.ViewHeight + 400.0f;
      }
    };
    ASSERT_EQ(RunGame(Fresh, Options), 0);
    EXPECT_EQ(Before.Width, kDefaultWindow.Width * C.PixelScale);
    EXPECT_EQ(Before.DeviceWidth, kDefaultWindow.Width * C.PixelScale);
    EXPECT_FALSE(After.FullScreen);
    EXPECT_EQ(After.Width, C.Width * C.PixelScale);
    EXPECT_EQ(After.Height, C.Height * C.PixelScale);
    EXPECT_NEAR(After.Aspect, C.Aspect, 1e-5);
    EXPECT_NEAR(After.ViewWidth, C.ViewWidth, 1e-3);
    EXPECT_NEAR(After.ViewHeight, C.ViewHeight, 1e-3);
    EXPECT_EQ(After.DeviceWidth, After.Width);
    EXPECT_EQ(After.DeviceHeight, After.Height);
    EXPECT_EQ(After.DeviceViewWidth, After.ViewWidth);
    EXPECT_EQ(After.DeviceViewHeight, After.ViewHeight);
    EXPECT_NEAR(MouseX, 0.0f, 0.01f);
    EXPECT_NEAR(MouseY, 0.0f, 0.01f);
  }
}

// Full screen is the desktop's size; leaving it returns to the window as the player sized it.
TEST_F(GameWindowTest, FullScreenKeyAfterAResizeAndBackRestoresTheSizedWindow) {
  TSeen Sized, Full, Back;
  Platform.OnFrame = [&](int Frame) {
    if (Frame == 2) Platform.ResizeWindow(1000, 1000);
    if (Frame == 3) Sized = Look();
    Platform.SetKey(TKey::F11, Frame == 4 || Frame == 8);
    if (Frame == 6) Full = Look();
    if (Frame == 10) Back = Look();
  };
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Sized.Width, 1000);
  EXPECT_TRUE(Full.FullScreen);
  EXPECT_EQ(Full.Width, 1920);
  EXPECT_EQ(Full.Height, 1080);
  EXPECT_NEAR(Full.ViewWidth, 1422.2222f, 1e-3);
  EXPECT_FALSE(Back.FullScreen);
  EXPECT_EQ(Back.Width, 1000);
  EXPECT_EQ(Back.Height, 1000);
  EXPECT_EQ(Back.DeviceWidth, 1000);
  EXPECT_EQ(Back.ViewHeight, 1280.0f);
  EXPECT_EQ(Platform.WindowClientRect(), (TWindowRect{226, 81, 1000, 1000}));
}

// The window the player moved and sized opens there at the next start, at that size.
TEST_F(GameWindowTest, TheNormalWindowIsRememberedAndRestored) {
  Platform.OnFrame = [&](int Frame) {
    if (Frame == 2) Platform.ResizeWindow(1100, 700);
    if (Frame == 3) Platform.MoveWindow(50, 60);
  };
  ASSERT_EQ(Run(), 0);
  const std::string Ini = GameIni();
  EXPECT_NE(Ini.find("[WINDOW]\nWidth=1100\nHeight=700\nX=50\nY=60\n"), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("[RENDERER]\nFullScreen=1\n"), std::string::npos) << Ini;

  Platform::TNullPlatform Next;
  InstallGame(Next);
  ASSERT_EQ(RunGame(Next, Options), 0);
  EXPECT_EQ(Next.CreatedRect, (TWindowRect{50, 60, 1100, 700}));
  EXPECT_EQ(Register.WindowWidth, 1100);
  EXPECT_EQ(Register.Width, 1100);
  EXPECT_EQ(Register.ViewHeight, 1280.0f / (1100.0f / 700.0f));
  // Left where it was restored, it stays remembered.
  EXPECT_NE(GameIni().find("[WINDOW]\nWidth=1100\nHeight=700\nX=50\nY=60\n"), std::string::npos);
}

// A remembered window comes back only when all of it is known and it lies wholly on a display
// that is still there, at a usable size; otherwise the default window opens and the remembered
// one is dropped from Game.ini, the rest of the file kept.
TEST_F(GameWindowTest, ARememberedWindowThatNoLongerFitsIsDropped) {
  const std::vector<TWindowRect> TwoDisplays{{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
  struct TCase {
    const char* Name;
    const char* Window;
    std::vector<TWindowRect> Displays;  // empty: the desktop alone
    std::optional<TWindowRect> Restored;
  };
  const TCase Cases[] = {
      {"on the desktop", "Width=800\nHeight=600\nX=10\nY=20\n", {}, TWindowRect{10, 20, 800, 600}},
      {"on the second display", "Width=2000\nHeight=1200\nX=2000\nY=100\n", TwoDisplays,
       TWindowRect{2000, 100, 2000, 1200}},
      {"second display gone", "Width=2000\nHeight=1200\nX=2000\nY=100\n", {}, std::nullopt},
      {"across two displays", "Width=800\nHeight=600\nX=1500\nY=100\n", TwoDisplays, std::nullopt},
      {"past the right edge", "Width=800\nHeight=600\nX=1200\nY=20\n", {}, std::nullopt},
      {"above the top", "Width=800\nHeight=600\nX=10\nY=-5\n", {}, std::nullopt},
      {"too small", "Width=320\nHeight=200\nX=10\nY=20\n", {}, std::nullopt},
      {"a key missing", "Width=800\nHeight=600\nX=10\n", {}, std::nullopt},
      {"not a number", "Width=800\nHeight=big\nX=10\nY=20\n", {}, std::nullopt},
      {"far too wide", "Width=2147483647\nHeight=600\nX=10\nY=20\n", {}, std::nullopt},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    WriteTextFile(SaveFolder() + "Game.ini", std::string("[RENDERER]\nFullScreen=0\n\n[WINDOW]\n") +
                                                 C.Window + "\n[MINE]\nKept=1\n");
    Platform::TNullPlatform Fresh;
    InstallGame(Fresh);
    Fresh.Displays = C.Displays;
    ASSERT_EQ(RunGame(Fresh, Options), 0);
    EXPECT_EQ(Fresh.CreatedRect, C.Restored.value_or(kDefaultWindow));
    const std::string Ini = GameIni();
    EXPECT_EQ(Ini.find("[WINDOW]") != std::string::npos, C.Restored.has_value()) << Ini;
    EXPECT_NE(Ini.find("\n[MINE]\nKept=1\n"), std::string::npos) << Ini;
  }
}

// The full-screen key writes Game.ini at once, not only at the end: a crash later keeps it.
TEST_F(GameWindowTest, TheFullScreenKeyWritesGameIniAtOnce) {
  WriteTextFile(SaveFolder() + "Game.ini", "[RENDERER]\nFullScreen=0\n");
  std::string BeforeKey, AfterKey;
  Platform.OnFrame = [&](int Frame) {
    Platform.SetKey(TKey::F11, Frame == 3);
    if (Frame == 3) BeforeKey = GameIni();
    if (Frame == 5) AfterKey = GameIni();
  };
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(BeforeKey, "[RENDERER]\nFullScreen=0\n");
  EXPECT_NE(AfterKey.find("FullScreen=1"), std::string::npos) << AfterKey;
  EXPECT_NE(AfterKey.find("SfxVolume=10"), std::string::npos) << AfterKey;
}

}  // namespace
