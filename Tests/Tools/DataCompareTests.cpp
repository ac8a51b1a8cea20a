// DataCompareTests.cpp -- calvora-data compare on pictures written here: the bounds of the
// default tolerance on either side, the looser bounds of --mean and --far, pictures of another
// size or that cannot be read, and the bad command lines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PlatformGraphics.h"
#include "TestSupport.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 20;  // 800 pixels: the default tolerance allows 4 far off

using TPixels = std::vector<std::uint8_t>;

// A grey ramp, so no channel sits at 0 or 255 and every change below shows.
TPixels Reference() {
  TPixels Rgba(kWidth * kHeight * 4);
  for (int I = 0; I < kWidth * kHeight; ++I) {
    Rgba[I * 4 + 0] = static_cast<std::uint8_t>(40 + I % 150);
    Rgba[I * 4 + 1] = static_cast<std::uint8_t>(60 + I % 120);
    Rgba[I * 4 + 2] = static_cast<std::uint8_t>(80 + I % 100);
    Rgba[I * 4 + 3] = 255;
  }
  return Rgba;
}

// The reference with every red value raised by Step.
TPixels RedRaised(int Step) {
  TPixels Rgba = Reference();
  for (int I = 0; I < kWidth * kHeight; ++I)
    Rgba[I * 4] = static_cast<std::uint8_t>(Rgba[I * 4] + Step);
  return Rgba;
}

// The reference with its first Count pixels' blue far off.
TPixels FarOff(int Count) {
  TPixels Rgba = Reference();
  for (int I = 0; I < Count; ++I)
    Rgba[I * 4 + 2] = static_cast<std::uint8_t>(Rgba[I * 4 + 2] + 17);
  return Rgba;
}

TToolRun Compare(const TScratchFolder& Scratch, const std::string& Arguments) {
  return RunProgram(Quoted(CALVORA_DATA_TOOL) + " compare " + Arguments,
                    Scratch.Path() + "/stderr.txt");
}

TEST(DataCompare, TellsPicturesAlikeWithinTheBounds) {
  struct TCase {
    const char* Name;
    TPixels Picture;
    const char* Options;
    int Status;
    const char* Output;
  };
  const TCase Cases[] = {
      {"same", Reference(), "", 0, "size 40 20 mean 0.000 different 0\n"},
      // The mean is over the three colour channels: one step of red is a third of a step.
      {"red+1", RedRaised(1), "", 0, "size 40 20 mean 0.333 different 0\n"},
      {"red+2", RedRaised(2), "", 1, "size 40 20 mean 0.667 different 0\n"},
      {"4 far", FarOff(4), "", 0, "size 40 20 mean 0.028 different 4\n"},
      {"5 far", FarOff(5), "", 1, "size 40 20 mean 0.035 different 5\n"},
      {"red+2 loose", RedRaised(2), "--mean 0.7", 0, "size 40 20 mean 0.667 different 0\n"},
      {"5 far loose", FarOff(5), "--far 0.01", 0, "size 40 20 mean 0.035 different 5\n"},
      {"4 far strict", FarOff(4), "--far 0", 1, "size 40 20 mean 0.028 different 4\n"},
  };
  TScratchFolder Scratch;
  const std::string Wanted = Scratch.Path() + "/reference.png";
  ASSERT_EQ(Platform::WritePng(Wanted, Reference(), kWidth, kHeight), "");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::string Shot = Scratch.Path() + "/shot.png";
    ASSERT_EQ(Platform::WritePng(Shot, Case.Picture, kWidth, kHeight), "");
    const TToolRun Run =
        Compare(Scratch, Quoted(Shot) + " " + Quoted(Wanted) + " " + std::string(Case.Options));
    EXPECT_EQ(Run.Status, Case.Status) << Run.Errors;
    EXPECT_EQ(Run.Output, Case.Output);
  }
}

TEST(DataCompare, AnotherSizeOrAnUnreadablePictureIsAFailure) {
  TScratchFolder Scratch;
  const std::string Wanted = Scratch.Path() + "/reference.png";
  const std::string Small = Scratch.Path() + "/small.png";
  const std::string Broken = Scratch.Path() + "/broken.png";
  ASSERT_EQ(Platform::WritePng(Wanted, Reference(), kWidth, kHeight), "");
  ASSERT_EQ(Platform::WritePng(Small, TPixels(4 * 4 * 4, 128), 4, 4), "");
  WriteTextFile(Broken, "\x89PNG\r\n\x1a\n cut short");

  TToolRun Run = Compare(Scratch, Quoted(Small) + " " + Quoted(Wanted));
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Output, "size 4 4 reference 40 20\n");
  Run = Compare(Scratch, Quoted(Broken) + " " + Quoted(Wanted));
  EXPECT_EQ(Run.Status, 1);
  EXPECT_NE(Run.Errors.find(Broken), std::string::npos) << Run.Errors;
  Run = Compare(Scratch, Quoted(Wanted) + " " + Quoted(Scratch.Path() + "/missing.png"));
  EXPECT_EQ(Run.Status, 1);
  EXPECT_NE(Run.Errors.find("cannot read"), std::string::npos) << Run.Errors;
}

TEST(DataCompare, BadCommandLinesExitWithTwo) {
  TScratchFolder Scratch;
  const std::string Wanted = Quoted(Scratch.Path() + "/reference.png");
  ASSERT_EQ(Platform::WritePng(Scratch.Path() + "/reference.png", Reference(), kWidth, kHeight),
            "");
  for (const std::string& Arguments :
       {Wanted, Wanted + " " + Wanted + " " + Wanted, Wanted + " " + Wanted + " --mean",
        Wanted + " " + Wanted + " --mean x", Wanted + " " + Wanted + " --mean -1",
        Wanted + " " + Wanted + " --far 1.5", Wanted + " " + Wanted + " --far 0.1x",
        Wanted + " " + Wanted + " --exact"}) {
    SCOPED_TRACE(Arguments);
    const TToolRun Run = Compare(Scratch, Arguments);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_NE(Run.Errors.find("usage: calvora-data compare"), std::string::npos) << Run.Errors;
    EXPECT_EQ(Run.Output, "");
  }
}

}  // namespace
