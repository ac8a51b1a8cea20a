// ScreenshotSupport.cpp -- frames against reference pictures.
#include "ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include "EngineImages.h"
#include "TestSupport.h"

// Each pixel's first and third bytes trade places while the second and fourth keep theirs; the
// result is then measured against Reference by ImageDifference.
TPictureDifference DifferenceFrom(const std::vector<std::uint8_t>& Rgba, int Width, int Height,
                                  const TImage& Reference) {
  // The frame's R, G, B, A bytes as the picture's B, G, R, A.
  TImage Frame{Width, Height, std::vector<std::uint8_t>(Rgba.size())};
  // The loop stops once fewer than four bytes remain, so any trailing partial pixel stays zero in
  // Frame.
  for (std::size_t I = 0; I + 3 < Rgba.size(); I += 4) {
    Frame.Pixels[I] = Rgba[I + 2];
    Frame.Pixels[I + 1] = Rgba[I + 1];
    Frame.Pixels[I + 2] = Rgba[I];
    Frame.Pixels[I + 3] = Rgba[I + 3];
  }
  return ImageDifference(Frame, Reference);
}

void ExpectLikeReference(const std::vector<std::uint8_t>& Rgba, int Width, int Height,
                         const std::string& File, const std::function<std::string()>& Kept) {
  const std::optional<std::string> Stored = ReadTextFile(File);
  ASSERT_TRUE(Stored) << "no reference picture " << File;
  const TImage Reference = DecodeImage(*Stored, 1, 4096);
  // A picture of another size is a fatal failure, so the difference is only ever measured between
  // pictures of equal size.
  ASSERT_EQ(Reference.Width, Width);
  ASSERT_EQ(Reference.Height, Height);
  const TPictureDifference Difference = DifferenceFrom(Rgba, Width, Height, Reference);
  // Kept() runs only when a check fails, because the streamed message is built only then.
  EXPECT_LT(Difference.Mean, 0.5) << "mean difference; this frame: " << Kept();
  // The bound uses integer division: a 640 x 400 half frame allows 256000 / 200 = 1280 pixels off
  // by more than LargeStep.
  EXPECT_LE(Difference.Different, Width * Height / 200)
      << "pixels off by more than " << TPictureDifference::LargeStep << "; this frame: " << Kept();
}
