// SoakMain.cpp -- calvora-soak: prints the play script of one segment of a soak run, or the
// screens a soak tries to reach.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "SoakScript.h"

namespace {

// Printed on the error stream for a missing value, a bad or unknown flag, or a missing --seed or
// --segment.
const char* const kUsage =
    "usage: calvora-soak --seed N --segment K [--frames N] [--step S] [--seen NAME,NAME...]\n"
    "       calvora-soak --screens\n"
    "Prints the play script of segment K of the soak with seed N: at least N frames (3000) of\n"
    "S seconds (0.05), steered towards the forms and dialogs not in --seen. --screens prints\n"
    "the forms and dialogs a soak tries to reach, one a line.\n";

// The whole word must be consumed and fit in T. from_chars takes no "+" and no blanks, so "+5", "
// 5" and "5x" all fail.
template <typename T>
bool ReadNumber(std::string_view Word, T& Value) {
  const char* End = Word.data() + Word.size();
  const auto [Stop, Error] = std::from_chars(Word.data(), End, Value);
  return Error == std::errc() && Stop == End;
}

}  // namespace

int main(int argc, char** argv) {
  TSoakRequest Request;
  bool HasSeed = false;
  bool HasSegment = false;
  for (int I = 1; I < argc; ++I) {
    const std::string_view Flag = argv[I];
    // Takes effect wherever it appears and ignores everything after it. A bad flag before it has
    // already ended the run.
    if (Flag == "--screens") {
      for (std::string_view Screen : SoakScreens())
        std::cout << Screen << "\n";
      return 0;
    }
    // Every other flag, even an unknown one, takes the next word as its value. A flag in last
    // place prints the usage.
    if (I + 1 >= argc) {
      std::cerr << kUsage;
      return 2;
    }
    const std::string_view Value = argv[++I];
    bool Good = true;
    if (Flag == "--seed") {
      Good = ReadNumber(Value, Request.Seed);
      HasSeed = true;
    } else if (Flag == "--segment") {
      Good = ReadNumber(Value, Request.Segment);
      HasSegment = true;
    } else if (Flag == "--frames") {
      Good = ReadNumber(Value, Request.Frames);
    } else if (Flag == "--step") {
      char* End = nullptr;
      const std::string Text(Value);
      Request.Step = std::strtod(Text.c_str(), &End);
      // The text must be consumed to its end, and the value must lie in (0, 1]. "nan" fails both
      // comparisons and "inf" is above 1.
      Good = !Text.empty() && *End == '\0' && Request.Step > 0 && Request.Step <= 1;
    } else if (Flag == "--seen") {
      // Empty names are skipped: "a,,b," gives a and b. Repeated --seen flags add to the same
      // list.
      for (std::size_t Start = 0; Start <= Value.size();) {
        const std::size_t Comma = std::min(Value.find(',', Start), Value.size());
        if (Comma > Start) Request.Seen.emplace_back(Value.substr(Start, Comma - Start));
        Start = Comma + 1;
      }
    } else {
      Good = false;
    }
    if (!Good) {
      std::cerr << "calvora-soak: bad " << Flag << " " << Value << "\n" << kUsage;
      return 2;
    }
  }
  if (!HasSeed || !HasSegment) {
    std::cerr << kUsage;
    return 2;
  }
  std::cout << SoakScript(Request);
  return 0;
}
