// StartupTime.cpp -- how long the real game takes, headless on SDL's offscreen driver with the
// real clock, from the start of its process to the first drawn frame that shows the splash
// picture (the first frame the fade-in lets it through), or to the first drawn frame that shows
// the menu when the splash is skipped at the first moment it may be (Escape, pressed again and
// again). It runs the game once and prints one line of figures in milliseconds; the script
// bench/startup_time.sh runs it as many times as asked and prints the medians.
//
//   calvora-startup-time splash|menu START
//
// START: the moment the process was started, in seconds since the epoch with a fraction (bash's
// $EPOCHREALTIME taken just before starting it). The game finds its data beside the build's
// calvora program and its save folder in $HOME, as the real game does; the run quits in order
// right after the frame that was waited for.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "Game.h"
#include "GameScriptPlatform.h"
#include "Platform.h"
#include "PlatformGraphics.h"
#include "Transitions.h"

namespace {

using Clock = std::chrono::system_clock;

// What the run waits for.
enum class TGoal : std::uint8_t { Splash, Menu };

// Milliseconds from Start to now.
double SinceMs(Clock::time_point Start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// The form of that name is on screen and the transition's overlay no longer hides it.
bool Showing(const char* Form) {
  if (!Gui || !Gui->Form() || Gui->Form()->Name != Form) return false;
  const auto* Fade = dynamic_cast<const TGuiTransitionFade*>(Gui->Transition());
  return !Fade || !Fade->Overlay() || (Fade->Overlay()->Color() >> 24) < 255;
}

// The measurements of one run, taken as frames are presented.
struct TRun {
  TGoal Goal = TGoal::Splash;
  Clock::time_point Start;
  double SplashMs = 0.0;  // the first frame showing the splash picture, drawn
  double GoalMs = 0.0;    // the frame waited for, drawn
  double LoadMs = 0.0;    // the frame in which the sounds and start-up textures loaded
  double FrameStartMs = 0.0;
  double FirstFrameMs = 0.0;  // the start-up done, the first frame begins
  int Frames = 0;
  bool Done = false;

  // A frame begins.
  void FrameBegins() {
    FrameStartMs = SinceMs(Start);
    if (++Frames == 1) FirstFrameMs = FrameStartMs;
  }
  // A frame was handed to the device; Finish waits until it is drawn.
  void FramePresented(Platform::TGraphicsDevice& Device) {
    if (LoadMs == 0.0 && Audio && Audio->Samples().Count() > 0)
      LoadMs = SinceMs(Start) - FrameStartMs;
    const bool Splash = SplashMs == 0.0 && Showing("Splash");
    const bool Menu = Goal == TGoal::Menu && Showing("Menu");
    if (!Splash && !Menu) return;
    Device.Finish();
    if (Splash) SplashMs = SinceMs(Start);
    if (Splash && Goal == TGoal::Splash) Done = true;
    if (Menu) {
      GoalMs = SinceMs(Start);
      Done = true;
    }
  }
};

// The device of the real platform, watched as it presents frames.
class TWatchedDevice : public Platform::TGraphicsDevice {
 public:
  TWatchedDevice(std::unique_ptr<Platform::TGraphicsDevice> Device, TRun& Run)
      : Inner(std::move(Device)), Run(Run) {}

  bool AnySizeTextures() const override { return Inner->AnySizeTextures(); }
  std::unique_ptr<Platform::TDeviceTexture> CreateTexture(
      int Width, int Height, Platform::TTextureFormat Format) override {
    return Inner->CreateTexture(Width, Height, Format);
  }
  void SetView(int PixelWidth, int PixelHeight, float ViewWidth, float ViewHeight) override {
    Inner->SetView(PixelWidth, PixelHeight, ViewWidth, ViewHeight);
  }
  bool CheckDevice() override { return Inner->CheckDevice(); }
  void BeginFrame() override { Inner->BeginFrame(); }
  void DrawQuad(const Platform::TQuad& Quad) override { Inner->DrawQuad(Quad); }
  bool EndFrame() override {
    const bool Presented = Inner->EndFrame();
    Run.FramePresented(*Inner);
    return Presented;
  }
  std::vector<std::uint8_t> ReadFrame(int& Width, int& Height) override {
    return Inner->ReadFrame(Width, Height);
  }
  void Finish() override { Inner->Finish(); }
  Platform::TDeviceTimings Timings() const override { return Inner->Timings(); }

 private:
  std::unique_ptr<Platform::TGraphicsDevice> Inner;
  TRun& Run;
};

// The real platform with the real clock, the program file beside the build's data, Escape pressed
// every other frame while the splash takes input (for the menu), and a closed window once the
// frame waited for was drawn. Only the keyboard and pointer are the scripted input's (nothing
// held), so a real display's input cannot disturb the measurement.
class TTimingPlatform : public TScriptedInput {
 public:
  TTimingPlatform(Platform::TPlatform& Real, TRun& Run) : TScriptedInput(Real, 1.0), Run(Run) {}

  std::string ProgramPath() override { return CALVORA_PROGRAM_FILE; }
  std::uint64_t CounterFrequency() const override { return Inner.CounterFrequency(); }
  std::uint64_t Counter() const override { return Inner.Counter(); }
  void BeginFrame() override {
    Inner.BeginFrame();
    Run.FrameBegins();
  }
  bool KeyDown(Platform::TKey Key) const override {
    return Key == Platform::TKey::Escape && Run.Goal == TGoal::Menu && Gui && Gui->Form() &&
           Gui->Form()->Name == "Splash" && Run.Frames % 2 == 1;
  }
  bool PollEvent(Platform::TEvent& Event) override {
    if (Run.Done) {
      Event = {Platform::TEventKind::Close};
      return true;
    }
    return Inner.PollEvent(Event);
  }
  std::unique_ptr<Platform::TGraphicsDevice> OpenGraphicsDevice() override {
    return std::make_unique<TWatchedDevice>(Inner.OpenGraphicsDevice(), Run);
  }

 private:
  TRun& Run;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string Goal = argc == 3 ? argv[1] : "";
  if (Goal != "splash" && Goal != "menu") {
    std::fprintf(stderr, "usage: calvora-startup-time splash|menu START\n");
    return 2;
  }
  TRun Run;
  Run.Goal = Goal == "menu" ? TGoal::Menu : TGoal::Splash;
  const double StartSeconds = std::strtod(argv[2], nullptr);
  Run.Start = Clock::time_point(
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(StartSeconds)));
  const double MainMs = SinceMs(Run.Start);

  Platform::TSdlOptions PlatformOptions;
  PlatformOptions.Headless = true;
  auto Real = Platform::CreateSdlPlatform(PlatformOptions);
  TTimingPlatform Timed(*Real, Run);
  TGameOptions Options;
  Options.Headless = true;
  Options.Seed = 1;
  Options.Frames = 100000;  // a run that never gets there still ends
  const int Status = RunGame(Timed, Options);
  if (Status != 0 || !Run.Done) {
    std::fprintf(stderr, "calvora-startup-time: the run %s\n",
                 Status != 0 ? "failed" : "ended before the frame it waited for");
    return 1;
  }
  std::printf("main %.1f started %.1f splash %.1f load %.1f menu %.1f frames %d\n", MainMs,
              Run.FirstFrameMs, Run.SplashMs, Run.LoadMs, Run.GoalMs, Run.Frames);
  return 0;
}
