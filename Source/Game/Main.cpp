// Main.cpp -- the game program: reads the command line and runs the game on SDL.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Game.h"
#include "GameFlags.h"
#include "Platform.h"

// Parses the command-line flags; when they ask for no run, prints their output (to standard output
// on exit code 0, else standard error) and returns that code. Otherwise CALVORA_TRACE_SCREENS may
// set screen tracing, and the game runs on an SDL platform built headless or fixed-step as the
// flags say.
int main(int argc, char** argv) {
  TFlagsResult Flags = ParseGameFlags(std::vector<std::string>(argv + 1, argv + argc));
  if (!Flags.Run) {
    (Flags.ExitCode == 0 ? std::cout : std::cerr) << Flags.Output;
    return Flags.ExitCode;
  }
  if (const char* Trace = std::getenv("CALVORA_TRACE_SCREENS")) Flags.Options.TraceScreens = Trace;
  Platform::TSdlOptions PlatformOptions;
  PlatformOptions.Headless = Flags.Options.Headless;
  PlatformOptions.FixedStep = Flags.Options.FixedStep;
  auto Platform = Platform::CreateSdlPlatform(PlatformOptions);
  return RunGame(*Platform, Flags.Options);
}
