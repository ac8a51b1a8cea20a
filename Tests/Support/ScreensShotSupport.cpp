// ScreensShotSupport.cpp -- the screens drawn offscreen from the generated data set, their frames
// checked and compared with the reference pictures.
#include "ScreensShotSupport.h"

#include <cstdlib>

#include "Dialogs/HelpDialog.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Forms/MissionForm.h"
#include "GameTextures.h"
#include "Languages.h"
#include "Mission.h"
#include "PlatformGraphics.h"
#include "Players.h"
#include "Register.h"
#include "Screens.h"
#include "ScreenshotSupport.h"
#include "Utils.h"
#include "Widgets/Effects.h"

const std::uint8_t* TFrame::At(int X, int Y) const {
  // There is no bounds check; pixel (X, Y) starts at byte (Y * Width + X) * 4, so (2, 1) in a
  // 1280-wide frame starts at byte 5128.
  return &Rgba[(static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                static_cast<std::size_t>(X)) *
               4];
}

TFrame Halved(const TFrame& Full) {
  // Each output channel averages a 2 x 2 block, rounding half up: 10, 11, 11, 12 give (44 + 2) / 4
  // = 11. With an odd width or height, the last column or row is dropped.
  TFrame Half;
  Half.Width = Full.Width / 2;
  Half.Height = Full.Height / 2;
  Half.Rgba.resize(static_cast<std::size_t>(Half.Width * Half.Height) * 4);
  const auto Row = static_cast<std::size_t>(Full.Width) * 4;
  for (std::size_t Y = 0; Y < static_cast<std::size_t>(Half.Height); ++Y)
    for (std::size_t X = 0; X < static_cast<std::size_t>(Half.Width); ++X)
      for (std::size_t Channel = 0; Channel < 4; ++Channel) {
        // The block's top-left byte sits in full row 2Y and column 2X; the other three samples are
        // 4 bytes to the right and one row (Row bytes) down.
        const std::size_t At = 2 * Y * Row + 2 * X * 4 + Channel;
        const int Sum =
            Full.Rgba[At] + Full.Rgba[At + 4] + Full.Rgba[At + Row] + Full.Rgba[At + Row + 4];
        Half.Rgba[(Y * static_cast<std::size_t>(Half.Width) + X) * 4 + Channel] =
            static_cast<std::uint8_t>((Sum + 2) / 4);
      }
  return Half;
}

int LitPixels(const TFrame& Frame, int Left, int Top, int Width, int Height, int Level) {
  int Lit = 0;
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X) {
      const std::uint8_t* P = Frame.At(X, Y);
      // A pixel counts only when all of R, G and B are strictly above Level; alpha is ignored.
      Lit += P[0] > Level && P[1] > Level && P[2] > Level;
    }
  return Lit;
}

void ExpectLit(const TFrame& Frame, const std::vector<TLitBox>& Boxes, const std::string& Name) {
  for (const TLitBox& Box : Boxes)
    EXPECT_GE(LitPixels(Frame, Box.Left, Box.Top, Box.Width, Box.Height), Box.MinLit)
        << Box.What << "; the frame: " << Keep(Frame, Name);
}

std::string Keep(const TFrame& Frame, const std::string& Name) {
  // Writes the frame into gtest's temporary folder under Name and returns the path for a failure
  // message.
  const std::string Path = ::testing::TempDir() + Name;
  Platform::WritePng(Path, Frame.Rgba, Frame.Width, Frame.Height);
  return Path;
}

void CompareOrUpdate(const TFrame& Full, const std::string& Name) {
  // References are stored and compared at half size, so the full frame is halved first.
  const TFrame Frame = Halved(Full);
  const std::string File = std::string(CALVORA_SCREENSHOTS) + Name;
  // Only the first character is checked: "1" or "10" rewrites the reference. WritePng returns an
  // empty string on success, and the test is then skipped rather than compared.
  if (const char* Update = std::getenv("CALVORA_UPDATE_SCREENSHOTS"); Update && *Update == '1') {
    ASSERT_EQ(Platform::WritePng(File, Frame.Rgba, Frame.Width, Frame.Height), "");
    GTEST_SKIP() << "reference rewritten: " << File;
  }
  // "Mission.png" becomes "Mission-actual.png"; the halved frame and the full one are kept only
  // when the comparison runs the lambda.
  const std::string Actual = std::filesystem::path(Name).stem().string() + "-actual.png";
  ExpectLikeReference(Frame.Rgba, Frame.Width, Frame.Height, File,
                      [&] { return Keep(Frame, Actual) + ", at full size: " + Keep(Full, Name); });
}

void TScreenshotTest::SetUp() {
  ErrorLog.Create();
  // The variable is set before CreateSdlPlatform, so SDL starts on its offscreen video driver.
  Environment.Set("SDL_VIDEODRIVER", "offscreen");
  Register = TRegister{};
  Register.DesktopWidth = Register.WindowWidth = kShotWidth;
  Register.DesktopHeight = Register.WindowHeight = kShotHeight;
  Register.SpritePool = 8192;
  Register.TextPool = 256;
  Register.ParticlePool = 4096;
  Register.EffectPool = 128;
  Register.TexturesFolder = CALVORA_DATA_FOLDER "/Textures/";
  Register.BrandingFolder = CALVORA_DATA_FOLDER "/Branding/";
  Register.PathsFolder = CALVORA_DATA_FOLDER "/Paths/";
  // The string table must load; on failure the ASSERT leaves SetUp early, and the derived SetUp
  // checks HasFatalFailure for this.
  ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
  AssembleCreditStrings();
  Platform::TSdlOptions Options;
  Options.Headless = true;
  Window = Platform::CreateSdlPlatform(Options);
  Window->CreateGameWindow({0, 0, kShotWidth, kShotHeight}, "Screenshots");
  Renderer = std::make_unique<TRenderer>(*Window);
  Texts = std::make_unique<TTexts>(*Renderer);
  Gui = std::make_unique<TGui>();
}

void TScreenshotTest::TearDown() {
  // Help pages are static state of the dialog class, so they are cleared here; otherwise the next
  // test would see them.
  TGuiDialogHelp::SetPages({});
  Gui.reset();
  Input.reset();
  Texts.reset();
  Renderer.reset();
  // The game window is destroyed while the platform still exists, then the platform is released.
  if (Window) Window->DestroyGameWindow();
  Window.reset();
  ClearStringTable();
  Register = TRegister{};
  ErrorLog.Free();
}

TFrame TScreenshotTest::Draw() {
  Gui->Update();
  return Capture();
}

TFrame TScreenshotTest::Capture() {
  Renderer->Render();
  Renderer->Render();
  TFrame Frame;
  // ReadFrame fills Width and Height by reference alongside the returned pixels.
  Frame.Rgba = Renderer->GraphicsDevice().ReadFrame(Frame.Width, Frame.Height);
  return Frame;
}

void TGameScreenshotTest::SetUp() {
  TScreenshotTest::SetUp();
  if (HasFatalFailure()) return;
  Particles = std::make_unique<TParticles>();
  DefinePresets();
  Players = std::make_unique<TPlayers>((Home / "Players.sav").string(), "Shots");
  RegisterScreens(*Gui, StartupTextureNames());
}

void TGameScreenshotTest::TearDown() {
  Gui.reset();
  Input.reset();
  Players.reset();
  Particles.reset();
  SavedPause = false;
  TScreenshotTest::TearDown();
}

TMission& TGameScreenshotTest::NewCampaignMission(int Scenario, bool StartConfirmed) {
  // Seeding before the mission is made makes its random start the same on every run, so frames can
  // match the stored references.
  Randomize(kShotSeed);
  TPlayer& Player = Players->Current();
  Player.SelectScenario(Scenario);
  Player.NewCampaignMission();
  TMission& Mission = *Player.ActiveMission;
  Mission.StartShown = StartConfirmed;
  return Mission;
}

void TGameScreenshotTest::ShowMissionScreen(float Seconds) {
  Gui->ShowForm("Mission");
  Advance(Seconds);
}

void TGameScreenshotTest::Advance(float Seconds, bool RunMission) {
  // Fixed steps of kShotFrameTime run while the summed time stays below Seconds, so 0 draws
  // nothing. The mission advances only when one is shown and RunMission is set; otherwise only
  // particles and the GUI move.
  for (float Time = 0; Time < Seconds; Time += kShotFrameTime) {
    if (TMission* Mission = ShownMission(); Mission && RunMission) Mission->Update(kShotFrameTime);
    Particles->Update(kShotFrameTime);
    Gui->Update();
    Renderer->Render();
  }
}
