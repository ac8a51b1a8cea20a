// GameFlags.cpp -- the command line of the game program.
#include "GameFlags.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Every refusal tells the caller not to run, exits with status 2 and sends a one-line message
// pointing at --help, so each bad option ends parsing at once.
TFlagsResult Refuse(const std::string& Message) {
  TFlagsResult Result;
  Result.Run = false;
  Result.ExitCode = 2;
  Result.Output = "calvora: " + Message + " (see calvora --help)\n";
  return Result;
}

// The whole text must be consumed, so "60x" or "6 0" fail instead of reading 60 or 6. Empty text
// is refused, and an out-of-range value such as "--seed 4294967296" fails through from_chars's own
// error. For a double, from_chars also accepts forms like "inf" and "1e-3", which the caller must
// check.
template <typename T>
bool ParseNumber(const std::string& Text, T& Value) {
  const char* End = Text.data() + Text.size();
  auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
  return !Text.empty() && Error == std::errc() && Stop == End;
}

}  // namespace

std::string GameUsage() {
  return "Usage: calvora [options]\n"
         "Restore an ancient town, pane by pane.\n"
         "\n"
         "Options:\n"
         "  --windowed             play in a window this time\n"
         "  --fullscreen           play full screen this time\n"
         "  --headless             run without a display (offscreen window, no sound)\n"
         "  --frames N             quit in order after N frames\n"
         "  --no-frame-limit       draw frames as fast as possible (for measuring the frame\n"
         "                         rate); by default a window keeps to the display's rate\n"
         "  --fixed-step SECONDS   every frame lasts SECONDS of game time (0 < SECONDS <= 1)\n"
         "  --seed N               seed the random generator with N (0..4294967295)\n"
         "  --screenshot FILE      write the last frame to FILE as a PNG picture at quit\n"
         "  --script FILE          play the play script FILE: its input instead of yours\n"
         "  --record FILE          write your input to FILE as a play script at quit\n"
         "  --play N               play at once: campaign scenario N (1..24) or sandbox map N\n"
         "                         (25..48, no goals) for the current profile\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "\n"
         "F11 or Alt+Enter switches between window and full screen while playing.\n";
}

TFlagsResult ParseGameFlags(const std::vector<std::string>& Arguments) {
  TFlagsResult Result;
  TGameOptions& Options = Result.Options;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    std::string Flag = Arguments[I];
    std::string Value;
    bool HasValue = false;
    // Only an argument starting with "--" is split at its first '='. For example, "--frames=60"
    // becomes Flag "--frames" and Value "60", and "--frames=" gives an empty Value that later
    // checks refuse. A bare "frames=60" stays whole and falls to the unknown-option branch.
    if (std::size_t Equals = Flag.find('=');
        Flag.rfind("--", 0) == 0 && Equals != std::string::npos) {
      Value = Flag.substr(Equals + 1);
      Flag = Flag.substr(0, Equals);
      HasValue = true;
    }
    auto TakeValue = [&]() -> bool {
      if (HasValue) return true;
      if (I + 1 >= Arguments.size()) return false;
      Value = Arguments[++I];
      return true;
    };
    bool TakesValue = Flag == "--frames" || Flag == "--fixed-step" || Flag == "--seed" ||
                      Flag == "--screenshot" || Flag == "--script" || Flag == "--record" ||
                      Flag == "--play";
    // A flag without a value given one by '=' (for example "--headless=1") is refused, not
    // silently accepted.
    if (HasValue && !TakesValue) return Refuse("option " + Flag + " takes no value");
    if (TakesValue && !TakeValue()) return Refuse("option " + Flag + " needs a value");

    // --help and --version return at once with status 0, so options before them are dropped and
    // arguments after them are never checked. The braces fill Run, ExitCode, Output and Options in
    // that order.
    if (Flag == "--help") {
      Result = {false, 0, GameUsage(), {}};
      return Result;
    } else if (Flag == "--version") {
      Result = {false, 0, std::string("calvora ") + CALVORA_VERSION + "\n", {}};
      return Result;
    } else if (Flag == "--headless") {
      Options.Headless = true;
    } else if (Flag == "--no-frame-limit") {
      Options.FrameLimit = false;
    } else if (Flag == "--windowed") {
      // Both display modes write the same field, so the last of --windowed and --fullscreen on the
      // line wins. Repeating any option likewise keeps its last value.
      Options.FullScreen = false;
    } else if (Flag == "--fullscreen") {
      Options.FullScreen = true;
    } else if (Flag == "--frames") {
      if (!ParseNumber(Value, Options.Frames) || Options.Frames <= 0)
        return Refuse("--frames needs a whole number above 0, not '" + Value + "'");
    } else if (Flag == "--fixed-step") {
      double Step = 0;
      // isfinite shuts out "inf" and "nan", which from_chars accepts for a double. The bounds keep
      // a step in (0, 1], for example 0.02.
      if (!ParseNumber(Value, Step) || !std::isfinite(Step) || Step <= 0 || Step > 1)
        return Refuse("--fixed-step needs seconds above 0 and at most 1, not '" + Value + "'");
      Options.FixedStep = Step;
    } else if (Flag == "--seed") {
      std::uint32_t Seed = 0;
      if (!ParseNumber(Value, Seed))
        return Refuse("--seed needs a whole number from 0 to 4294967295, not '" + Value + "'");
      Options.Seed = Seed;
    } else if (Flag == "--screenshot") {
      if (Value.empty()) return Refuse("--screenshot needs a file name");
      Options.Screenshot = Value;
    } else if (Flag == "--script") {
      if (Value.empty()) return Refuse("--script needs a file name");
      Options.Script = Value;
    } else if (Flag == "--record") {
      if (Value.empty()) return Refuse("--record needs a file name");
      Options.Record = Value;
    } else if (Flag == "--play") {
      // 1..24 and 25..48 share one range here; which kind N opens is left to the code that reads
      // Options.Play.
      if (!ParseNumber(Value, Options.Play) || Options.Play < 1 || Options.Play > 48)
        return Refuse("--play needs a scenario from 1 to 48, not '" + Value + "'");
    } else {
      // The message shows the argument as typed, with any "=value" still attached.
      return Refuse("unknown option '" + Arguments[I] + "'");
    }
  }
  // With no arguments this is the default: Run true, exit code 0, and every option at its initial
  // value.
  return Result;
}
