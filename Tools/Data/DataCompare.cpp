// DataCompare.cpp -- calvora-data compare: tells whether two pictures (PNG or JPEG, such as two
// screenshots of the game) look alike, by default within the tolerance of the screenshot tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "DataCommands.h"
#include "EngineImages.h"
#include "Platform.h"

namespace {

const char* const kUsage = "compare PICTURE REFERENCE [--mean M] [--far SHARE]";

// By default two pictures look alike when their mean difference stays below half a step and at
// most one pixel in 200 is off by more than TImageDifference::LargeStep in a channel. --mean and
// --far loosen that for pictures taken a few frames apart of a moving scene.
constexpr double kMostMean = 0.5;
constexpr double kMostFarShare = 0.005;

// The largest side of a picture this reads; the game's frames are far smaller.
constexpr int kMaxSide = 16384;

int BadCommandLine(const std::string& Problem) {
  return UsageError("compare", kUsage, Problem);
}

// Reads and decodes File; on a failure says why on standard error and returns false.
bool ReadPicture(const std::string& File, TImage& Picture) {
  const std::optional<std::string> Data = Platform::ReadFile(File);
  if (!Data) {
    std::cerr << "calvora-data compare: cannot read " << File << "\n";
    return false;
  }
  try {
    Picture = DecodeImage(*Data, 1, kMaxSide);
  } catch (const std::exception& Error) {
    std::cerr << "calvora-data compare: " << File << ": " << Error.what() << "\n";
    return false;
  }
  return true;
}

// Reads a bound from Text into Value: a number from 0 to Most, nothing after it.
bool ReadBound(const std::string& Text, double Most, double& Value) {
  char* End = nullptr;
  Value = std::strtod(Text.c_str(), &End);
  return !Text.empty() && End && *End == '\0' && Value >= 0.0 && Value <= Most;
}

int Run(const std::vector<std::string>& Arguments) {
  std::vector<std::string> Files;
  double MostMean = kMostMean;
  double MostFarShare = kMostFarShare;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    if (Argument == "--mean" || Argument == "--far") {
      if (I + 1 >= Arguments.size()) return BadCommandLine(Argument + " needs a value");
      const bool Mean = Argument == "--mean";
      if (!ReadBound(Arguments[++I], Mean ? 255.0 : 1.0, Mean ? MostMean : MostFarShare))
        return BadCommandLine(Argument + " must be a number from 0 to " + (Mean ? "255" : "1"));
    } else if (Argument.starts_with("--")) {
      return BadCommandLine("unexpected option '" + Argument + "'");
    } else {
      Files.push_back(Argument);
    }
  }
  if (Files.size() != 2) return BadCommandLine("two pictures are needed");
  TImage Picture, Reference;
  if (!ReadPicture(Files[0], Picture) || !ReadPicture(Files[1], Reference)) return 1;
  if (Picture.Width != Reference.Width || Picture.Height != Reference.Height) {
    std::cout << "size " << Picture.Width << ' ' << Picture.Height << " reference "
              << Reference.Width << ' ' << Reference.Height << "\n";
    return 1;
  }

  const TImageDifference Difference = ImageDifference(Picture, Reference);
  const long long Pixels = static_cast<long long>(Picture.Width) * Picture.Height;
  char Line[128];
  std::snprintf(Line, sizeof(Line), "size %d %d mean %.3f different %lld", Picture.Width,
                Picture.Height, Difference.Mean, Difference.Different);
  std::cout << Line << "\n";
  const bool Alike = Difference.Mean < MostMean && static_cast<double>(Difference.Different) <=
                                                       MostFarShare * static_cast<double>(Pixels);
  return Alike ? 0 : 1;
}

TDataCommandRegistration Registration("compare", kUsage, Run);

}  // namespace
