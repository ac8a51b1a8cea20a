// SoakScript.h -- the play scripts of the soak run: random input for the real game (clicks,
// drags, keys, chords, typed bytes, bursts and long waits) mixed with the known ways from the
// menu to every form and dialog, steered towards the screens not reached yet. The same request
// always gives the same text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What one segment of a soak (one game process) is to play.
struct TSoakRequest {
  std::uint32_t Seed = 0;         // the soak's seed
  std::uint32_t Segment = 0;      // the segment's number in the soak, from 0
  std::uint64_t Frames = 3000;    // the script runs at least this many frames
  double Step = 0.05;             // the seconds a frame lasts (--fixed-step), > 0
  std::vector<std::string> Seen;  // the forms and dialogs the soak has reached so far
};

// Every form and dialog the soak tries to reach, forms first, by their GUI names.
std::span<const std::string_view> SoakScreens();

// The play script of one segment: a `seed` line, the way to the menu from the game's first
// screen, the way to a screen not in Request.Seen (any screen once all are seen), then random
// input up to Request.Frames, now and then another known way.
std::string SoakScript(const TSoakRequest& Request);

// The frames a script line runs at Step seconds a frame (`frames`, `wait`, `click`, `key`,
// `type`); 0 for any other line.
std::uint64_t SoakLineFrames(std::string_view Line, double Step);
