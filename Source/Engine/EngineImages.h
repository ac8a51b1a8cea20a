// EngineImages.h -- decodes PNG and JPEG pictures into 32-bit ARGB pixels for the textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A decoded picture: Width x Height pixels, rows from the top, each pixel the little-endian
// 32-bit ARGB value (bytes B, G, R, A).
struct TImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// Decodes a PNG or JPEG picture (told apart by their signatures). A picture whose width or
// height lies outside MinSide..MaxSide is refused before its pixels are decoded, with
// "Unsupported width or height of image file". Other failures throw std::runtime_error with the
// decoder's message; a damaged or truncated picture is always a failure.
TImage DecodeImage(const std::string& Data, int MinSide, int MaxSide);

// How far two pictures of the same size are apart, in colour only (the alpha of a screenshot says
// nothing about what was shown). Rasterisers may differ on an edge pixel or by a step of
// rounding, so callers bound the mean and the count of large differences rather than asking for
// equality.
struct TImageDifference {
  static constexpr int LargeStep = 16;  // a channel off by more than this is far off
  double Mean = 0.0;                    // the mean difference of the colour channels, 0..255
  long long Different = 0;              // pixels with a channel off by more than LargeStep
};

// Compares Picture with Reference, which must have the same Width and Height.
TImageDifference ImageDifference(const TImage& Picture, const TImage& Reference);
