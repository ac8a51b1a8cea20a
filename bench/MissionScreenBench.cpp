// MissionScreenBench.cpp -- the mission screen on a busy mission, on the Null platform with the
// generated data set and the English texts (BusyMissionSupport.h): scenario 24 with a long job on
// every pane that can take one (the dust of the work running all through), the pointer touring
// the panes and the action icons so the info panel changes, the clock ticking, and every frame as
// the shell runs it: the GUI (whose mission screen advances the mission), the particles, the
// renderer, which records its quads on the Null graphics device, and the audio.
//
// Reported: the CPU time per frame, the allocations per frame (the steady state must allocate
// nothing), the jobs running, the changes of the info panel's subject, the particles and effects
// alive and the sprites drawn. The goal is under 1 ms per frame.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "AllocationCounter.h"
#include "BusyMissionSupport.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"

namespace {

// One whole tour of the pointer and a second more: every text has been as long as it gets and
// the effects are populated.
constexpr int kWarmFrames = BusyMission::kTourFrames + 60;

// A scratch home for the profiles, removed afterwards.
class THome {
 public:
  THome() { std::filesystem::create_directories(Path); }
  ~THome() { std::filesystem::remove_all(Path); }
  THome(const THome&) = delete;
  THome& operator=(const THome&) = delete;

  const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / "calvora-mission-screen-bench";
};

void BM_MissionScreen(benchmark::State& State) {
  THome Home;
  BusyMission::TScreen Busy(CALVORA_DATA_FOLDER, CALVORA_ENGLISH_TEXTS, Home.Path.string());
  const int JobsAtStart = BusyMission::Jobs(Busy.Mission());
  for (int Warm = 0; Warm < kWarmFrames; ++Warm)
    Busy.Frame();
  const std::size_t Before = AllocationCount();
  const int InfoChangesBefore = Busy.InfoChanges;
  std::int64_t Frames = 0;
  for (auto _ : State) {
    Busy.Frame();
    ++Frames;
  }
  State.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - Before) / static_cast<double>(Frames);
  State.counters["jobs_started"] = JobsAtStart;
  State.counters["jobs_at_end"] = BusyMission::Jobs(Busy.Mission());
  State.counters["info_changes"] = Busy.InfoChanges - InfoChangesBefore;
  State.counters["particles"] = Particles->LiveParticles.Count();
  State.counters["effects"] = Particles->Effects.Count();
  State.counters["sprites_drawn"] = Renderer->Stats().Drawn;
}
BENCHMARK(BM_MissionScreen)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
