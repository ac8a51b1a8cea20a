// Options.h -- a profile's options (difficulty, deadlines, display mode, the two volumes), their
// one clamp, and the one place that puts them into effect.
#pragma once

#include <cstdint>

#include "Mission.h"

// The highest level of either volume; 0 is silence.
constexpr std::int32_t kMaxVolume = 10;

// The options a player chooses in the dialog "Options"; each profile owns one set. A value as
// a damaged save file may hold is kept as it is until the player changes an option.
struct TOptions {
  std::int32_t Difficulty =
      dfNormal;                  // TDifficulty: 1 Easy, 0 Normal, -1 Hard (any other reads Normal)
  bool Deadline = true;          // scenario deadlines apply
  bool FullScreen = false;       // the display mode
  std::int32_t SfxVolume = 0;    // 0..kMaxVolume once clamped
  std::int32_t MusicVolume = 0;  // 0..kMaxVolume once clamped

  // The same options with both volumes clamped to 0..kMaxVolume. The difficulty stays as it is:
  // every reader takes a value outside the three as Normal, and the save file keeps it.
  TOptions Clamped() const;

  bool operator==(const TOptions&) const = default;
};

// The options in effect: those last applied, with the display mode the renderer shows (the
// settings record's difficulty, deadlines, display mode and volumes).
TOptions OptionsInEffect();

// The one place options take effect, clamped: the settings record's difficulty and deadlines (what
// the missions are handed), the display mode through the renderer and the volumes through the
// audio service when they run, and the settings record's display mode and volumes that Game.ini
// keeps.
void ApplyOptions(const TOptions& Options);
