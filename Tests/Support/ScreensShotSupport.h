// ScreensShotSupport.h -- the fixture of the screenshot tests of the game's screens: the services
// over the OpenGL device on SDL's offscreen driver with the generated data set and the English
// texts, frames drawn and read back, captions found lit inside their boxes, and frames compared,
// at half size, with the reference pictures of Tests/Fixtures/Screenshots.
//
// The frames are drawn one to one with the design space and kept at half their size (each pixel
// the mean of four), which still shows every caption's place and look in a small file.
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"
#include "TestSupport.h"

class TMission;

// The window and its frames: the design space one to one.
constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 800;
// The step the tests advance the game by: exact in binary, so every run ages the same way.
constexpr float kShotFrameTime = 1.0f / 64;
// The seed the tests give the randomness before they set a mission up.
constexpr std::uint32_t kShotSeed = 20261213;

// One frame read back from the device.
struct TFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows from the top

  // The RGBA bytes of the pixel in column X and row Y, counted from the top-left corner (the
  // layout's corner, on a frame at full size).
  const std::uint8_t* At(int X, int Y) const;
};

// The frame at half its width and height, each pixel the mean of a square of four.
TFrame Halved(const TFrame& Full);

// The level all three channels of a pixel pass in the glyphs of a white caption.
constexpr int kLitLevel = 220;
// The pixels brighter than Level in each channel in a box given as left, top, width and height
// from the layout's top-left corner.
int LitPixels(const TFrame& Frame, int Left, int Top, int Width, int Height, int Level = kLitLevel);

// Where a caption must be lit: a box of the layout, from its top-left corner.
struct TLitBox {
  const char* What;  // named by a failure
  int Left, Top, Width, Height;
  int MinLit;  // lit pixels inside at least
};

// Each box of Boxes holds at least its MinLit lit pixels; a failure names the box and keeps Frame
// as Name.
void ExpectLit(const TFrame& Frame, const std::vector<TLitBox>& Boxes, const std::string& Name);

// Writes Frame as the PNG file Name in the test's temporary folder and returns its path, for a
// failing check to point to.
std::string Keep(const TFrame& Frame, const std::string& Name);

// Full, at half size, looks like the reference picture Name of Tests/Fixtures/Screenshots: a mean
// difference below half a step and few pixels far off; a failure keeps the frame at both sizes.
// With CALVORA_UPDATE_SCREENSHOTS=1 it rewrites the reference instead and skips the test.
void CompareOrUpdate(const TFrame& Full, const std::string& Name);

// The game's window on the offscreen driver with the services the screens draw through (Register
// set for it, the English texts with the credit strings, Renderer, Texts and Gui, no form
// registered), the data set of the build folder, and an error log the tests read. TearDown frees
// the services and clears what the screens leave in globals (help pages, dialog text and
// callback, the input service, the string table, Register).
class TScreenshotTest : public ::testing::Test {
 protected:
  // SDL_VIDEODRIVER=offscreen while the test runs.
  TEnvironment Environment;
  // The platform the window lives on; owned by the fixture.
  std::unique_ptr<Platform::TPlatform> Window;

  void SetUp() override;
  void TearDown() override;

  // The GUI's frame, then the frame drawn and read back (Capture).
  TFrame Draw();
  // Two drawn frames (the second shows what stays), the last read back.
  TFrame Capture();
};

// TScreenshotTest with the game's screens over a profile list of this test's own: the particle
// presets, Players on a scratch folder (ctest runs the tests of a program side by side, each in a
// process of its own) and every screen RegisterScreens adds. No input service runs, so the
// mission screen holds its mission and only Advance moves it.
class TGameScreenshotTest : public TScreenshotTest {
 protected:
  // The folder of this test's Players.sav; removed with the fixture.
  TScratchFolder Scratch;
  const std::filesystem::path Home = Scratch.Path();

  void SetUp() override;
  void TearDown() override;

  // The randomness seeded with kShotSeed, then a new campaign mission of Scenario for the current
  // profile, its start message confirmed unless StartConfirmed is false. The profile owns it.
  TMission& NewCampaignMission(int Scenario, bool StartConfirmed = true);
  // The mission screen shown, then Seconds of Advance.
  void ShowMissionScreen(float Seconds);
  // Seconds of frames at kShotFrameTime: the shown mission (when there is one and RunMission), the
  // particles, the GUI and a drawn frame each.
  void Advance(float Seconds, bool RunMission = true);
};
