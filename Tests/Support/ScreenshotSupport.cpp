// ScreenshotSupport.cpp -- frames against reference pictures.
#include "ScreenshotSupport.h"

#include <algorithm>
#include <cstdlib>

#include "EngineImages.h"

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
