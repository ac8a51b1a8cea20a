// Options.cpp -- a profile's options: the clamp, the options in effect and applying them.
#include "Options.h"

#include <algorithm>

#include "EngineAudio.h"
#include "EngineRenderer.h"
#include "Register.h"

TOptions TOptions::Clamped() const {
  TOptions Result = *this;
  Result.SfxVolume = std::clamp(SfxVolume, 0, kMaxVolume);
  Result.MusicVolume = std::clamp(MusicVolume, 0, kMaxVolume);
  return Result;
}

TOptions OptionsInEffect() {
  return {Register.Difficulty, Register.Deadline, Register.FullScreen, Register.SfxVolume,
          Register.MusicVolume};
}

void ApplyOptions(const TOptions& Options) {
  const TOptions Value = Options.Clamped();
  Register.Difficulty = Value.Difficulty;
  Register.Deadline = Value.Deadline;
  // The services first: each one does nothing when its setting already holds the value.
  if (Renderer) Renderer->SetFullScreen(Value.FullScreen);
  if (Audio) {
    Audio->SetVolume(kChannelEffects, Value.SfxVolume);
    Audio->SetVolume(kChannelMusic, Value.MusicVolume);
  }
  Register.FullScreen = Value.FullScreen;
  Register.SfxVolume = Value.SfxVolume;
  Register.MusicVolume = Value.MusicVolume;
}
