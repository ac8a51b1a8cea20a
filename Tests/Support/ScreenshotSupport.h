// ScreenshotSupport.h -- how the screenshot tests compare a frame with a stored reference picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineImages.h"

// How far a frame is from its reference picture.
using TPictureDifference = TImageDifference;

// Compares Rgba (Width x Height, rows from the top) with Reference, a decoded picture of the same
// size (B, G, R, A bytes). Rasterisers may differ on an edge pixel or by a step of rounding, so
// the tests bound the mean and the count of large differences rather than asking for equality.
TPictureDifference DifferenceFrom(const std::vector<std::uint8_t>& Rgba, int Width, int Height,
                                  const TImage& Reference);

// Expects Rgba (Width x Height, rows from the top) to look like the reference picture File (a
// PNG): the file read and of the same size (fatal failures otherwise), the mean difference below
// half a step and at most one pixel in 200 off by more than LargeStep. A failed check ends its
// message with the text of Kept(), which writes the frame where the failure can point to it.
void ExpectLikeReference(const std::vector<std::uint8_t>& Rgba, int Width, int Height,
                         const std::string& File, const std::function<std::string()>& Kept);
