// ScreenshotSupport.cpp -- frames against reference pictures.
#include "ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "EngineImages.h"
#include "TestSupport.h"

TPictureDifference DifferenceFrom(const std::vector<std::uint8_t>& Rgba, int Width, int Height,
                                  const TImage& Reference) {
  TPictureDifference Result;
  long Total = 0;
  const std::size_t Pixels = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
  for (std::size_t I = 0; I < Pixels; ++I) {
    const std::uint8_t* Got = &Rgba[I * 4];
    const std::uint8_t* Want = &Reference.Pixels[I * 4];  // B, G, R, A
    int Largest = 0;
    for (int Channel = 0; Channel < 3; ++Channel) {
      const int Step = std::abs(Got[Channel] - Want[2 - Channel]);
      Total += Step;
      Largest = std::max(Largest, Step);
    }
    if (Largest > TPictureDifference::LargeStep) ++Result.Different;
  }
  Result.Mean = Pixels ? static_cast<double>(Total) / static_cast<double>(Pixels * 3) : 0.0;
  return Result;
}

void ExpectLikeReference(const std::vector<std::uint8_t>& Rgba, int Width, int Height,
                         const std::string& File, const std::function<std::string()>& Kept) {
  const std::optional<std::string> Stored = ReadTextFile(File);
  ASSERT_TRUE(Stored) << "no reference picture " << File;
  const TImage Reference = DecodeImage(*Stored, 1, 4096);
  ASSERT_EQ(Reference.Width, Width);
  ASSERT_EQ(Reference.Height, Height);
  const TPictureDifference Difference = DifferenceFrom(Rgba, Width, Height, Reference);
  EXPECT_LT(Difference.Mean, 0.5) << "mean difference; this frame: " << Kept();
  EXPECT_LE(Difference.Different, Width * Height / 200)
      << "pixels off by more than " << TPictureDifference::LargeStep << "; this frame: " << Kept();
}
