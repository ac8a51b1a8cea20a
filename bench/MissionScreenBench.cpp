// MissionScreenBench.cpp -- the mission screen on a busy mission, on the Null platform with the
// generated data set and the English texts: scenario 24 with its stocks filled and a job started
// on every pane that can take one (the dust of the work running), a pane selected, and every frame
// as the shell runs it: the GUI (whose mission screen advances the mission), the particles and the
// renderer, which records its quads on the Null graphics device.
//
// Reported: the CPU time per frame, the allocations per frame (the steady state must allocate
// nothing), the jobs running, the particles alive and the sprites drawn. The goal is under 1 ms
// per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineLanguages.h"
#include "EngineParticles.h"
#include "EngineRegister.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "NullPlatform.h"
#include "VexaGuiEffects.h"
#include "VexaGuiFormMission.h"
#include "VexaGuiScreens.h"
#include "VexaMission.h"
#include "VexaPlayers.h"

namespace {

constexpr int kScenario = 24;
constexpr int kWarmFrames = 120;  // two seconds: the effects are populated

class TBusyMission {
 public:
  TBusyMission() {
    std::filesystem::create_directories(Home);
    Register = TRegister{};
    Register.DesktopWidth = Register.WindowWidth = 1280;
    Register.DesktopHeight = Register.WindowHeight = 800;
    Register.SpritePool = 8192;
    Register.ParticlePool = 4096;
    Register.EffectPool = 128;
    Register.TextPool = 256;
    Register.SourcePool = 32;
    Register.SfxVolume = 10;
    Register.TexturesFolder = CALVORA_DATA_FOLDER "/Textures/";
    Register.BrandingFolder = CALVORA_DATA_FOLDER "/Branding/";
    Register.PathsFolder = CALVORA_DATA_FOLDER "/Paths/";
    LoadLanguageFile(CALVORA_ENGLISH_TEXTS);
    Input = std::make_unique<TInput>(Platform);
    Timer = std::make_unique<TTimer>();
    Audio = std::make_unique<TAudio>(Platform);  // no samples: the sounds are silent
    Renderer = std::make_unique<TRenderer>(Platform);
    Particles = std::make_unique<TParticles>();
    Texts = std::make_unique<TTexts>(*Renderer);
    DefinePresets();
    Players = std::make_unique<TPlayers>(Home.string() + "/Players.sav", "Bench");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui);
    Gui->SetCursor("Default");

    TPlayer& Player = Players->Current();
    Player.SelectScenario(kScenario);
    Player.NewCampaignMission();
    TMission& Mission = *Player.ActiveMission;
    Mission.StartShown = true;
    for (int Fill = 0; Fill < 4; ++Fill)
      Mission.DebugCommand(dcFillStocks);
    for (int Row = 0; Row < 5; ++Row)
      for (int Column = 0; Column < 5; ++Column) {
        Mission.SelectPane(Row, Column);
        TPane& Pane = *Mission.GetPane(Row, Column);
        for (int Slot = 0; Slot < SlotCount; ++Slot)
          if (!Pane.IsActionHidden(Slot) && Pane.CanStartAction(Slot)) {
            Pane.StartAction(Slot);
            break;
          }
      }
    Mission.SelectPane(2, 2);
    Gui->ShowForm("Mission");
    Input->Activate();
    Platform.SetCursor(640, 400);
  }

  ~TBusyMission() {
    Gui.reset();
    Players.reset();
    Texts.reset();
    Particles.reset();
    Renderer.reset();
    Audio.reset();
    Timer.reset();
    Input.reset();
    ClearStringTable();
    std::filesystem::remove_all(Home);
  }

  // One frame as the shell runs it.
  void Run() {
    Platform.BeginFrame();
    Input->Update();
    Timer->Update(Input->FrameTime());
    Gui->Update();
    Particles->Update();
    Renderer->Render();
    Audio->Update();
  }

  int Jobs() const {
    int Count = 0;
    for (const auto& Pane : Players->Current().ActiveMission->Panes)
      Count += Pane->Action != akNone;
    return Count;
  }

 private:
  const std::filesystem::path Home =
      std::filesystem::temp_directory_path() / "calvora-mission-screen-bench";
  Platform::TNullPlatform Platform;
};

void BM_MissionScreen(benchmark::State& State) {
  TBusyMission Busy;
  const int JobsAtStart = Busy.Jobs();
  for (int Warm = 0; Warm < kWarmFrames; ++Warm)
    Busy.Run();
  const std::size_t Before = AllocationCount();
  std::int64_t Frames = 0;
  for (auto _ : State) {
    Busy.Run();
    ++Frames;
  }
  State.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - Before) / static_cast<double>(Frames);
  State.counters["jobs_started"] = JobsAtStart;
  State.counters["jobs_at_end"] = Busy.Jobs();
  State.counters["particles"] = Particles->LiveParticles.Count();
  State.counters["sprites_drawn"] = Renderer->Stats().Drawn;
}
BENCHMARK(BM_MissionScreen)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
