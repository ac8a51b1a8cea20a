// Icon.cpp -- drawing helpers shared by the interface atlases.
#include "Kit/Icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Assets::IconKit {

void Polygon(cairo_t* Cr, std::initializer_list<double> Coordinates) {
  // Coordinates are read as x, y pairs; an odd trailing value is ignored.
  const double* Value = Coordinates.begin();
  // A new sub-path leaves no current point, so the first cairo_line_to acts as a move and no line
  // joins this polygon to earlier path parts.
  cairo_new_sub_path(Cr);
  for (std::size_t Index = 0; Index + 1 < Coordinates.size(); Index += 2)
    cairo_line_to(Cr, Value[Index], Value[Index + 1]);
  cairo_close_path(Cr);
}

void ClosedCircle(cairo_t* Cr, double X, double Y, double Radius) {
  // Starting a sub-path stops cairo_arc from drawing a line from the previous current point to the
  // circle.
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, X, Y, Radius, 0, 2 * M_PI);
  cairo_close_path(Cr);
}

void FillLit(cairo_t* Cr, const TColor& Base, double Width) {
  // Over the extents of the filled area, which for curved outlines differ from the path's.
  double X0, Y0, X1, Y1;
  cairo_fill_extents(Cr, &X0, &Y0, &X1, &Y1);
  // The light runs corner to corner across the filled extents, 1.22 times lighter at the upper
  // left and 0.8 times as bright at the lower right. Since the fill keeps the path, it can still
  // be outlined, or else discarded.
  FillLitAlong(Cr, Base, 1.22, 0.8, X0, Y0, X1, Y1);
  if (Width > 0) {
    StrokeLine(Cr, Outline, Width);
  } else {
    cairo_new_path(Cr);
  }
}

void StrokeLine(cairo_t* Cr, const TColor& Color, double Width) {
  SetColor(Cr, Color);
  cairo_set_line_width(Cr, Width);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(Cr);
}

namespace {

// A separable box blur of one channel, run three times to approach a Gaussian.
std::vector<float> Blurred(std::vector<float> Values, int Width, int Height, int Radius) {
  // A radius of zero or less returns the values untouched.
  if (Radius <= 0) return Values;
  std::vector<float> Scratch(Values.size());
  const float Norm = 1.0f / float(2 * Radius + 1);
  for (int Pass = 0; Pass < 3; ++Pass) {
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) {
        float Sum = 0;
        for (int D = -Radius; D <= Radius; ++D) {
          const int Sx = X + D;
          // Samples outside the picture count as zero but the sum is still divided by 2 x Radius +
          // 1, so the blur fades towards the edges.
          if (Sx >= 0 && Sx < Width) Sum += Values[std::size_t(Y * Width + Sx)];
        }
        Scratch[std::size_t(Y * Width + X)] = Sum * Norm;
      }
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) {
        float Sum = 0;
        for (int D = -Radius; D <= Radius; ++D) {
          const int Sy = Y + D;
          if (Sy >= 0 && Sy < Height) Sum += Scratch[std::size_t(Sy * Width + X)];
        }
        Values[std::size_t(Y * Width + X)] = Sum * Norm;
      }
  }
  return Values;
}

}  // namespace

TPicture WithDropShadow(const TPicture& Picture, double OffsetPixels, double BlurPixels,
                        double Opacity) {
  const int W = Picture.Width, H = Picture.Height;
  const int Offset = int(std::lround(OffsetPixels));
  std::vector<float> Shadow(std::size_t(W) * std::size_t(H), 0.0f);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const int Sx = X - Offset, Sy = Y - Offset;
      // The shadow is the picture's alpha moved Offset pixels right and down; alpha moved past the
      // edge is dropped, and the result keeps the picture's size.
      if (Sx >= 0 && Sy >= 0 && Sx < W && Sy < H)
        Shadow[std::size_t(Y * W + X)] = Picture.At(Sx, Sy)[3] / 255.0f;
    }
  // Blur radius is half of BlurPixels, rounded. For example, BlurPixels 6 gives radius 3, a 7-wide
  // box and three passes.
  Shadow = Blurred(std::move(Shadow), W, H, int(std::lround(BlurPixels / 2)));
  TPicture Result(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      OverBlack(Picture.At(X, Y), Shadow[std::size_t(Y * W + X)] * Opacity, Result.At(X, Y));
  return Result;
}

TPicture Greyed(const TPicture& Picture) {
  TPicture Result = Picture;
  for (std::size_t Pixel = 0; Pixel < Result.Rgba.size(); Pixel += 4) {
    std::uint8_t* P = &Result.Rgba[Pixel];
    const double Luma = (0.3 * P[0] + 0.59 * P[1] + 0.11 * P[2]) / 255.0;
    // Luma is squeezed into 0.05..0.93, so greyed pictures have no pure black or white; white
    // becomes 237. Alpha is left unchanged.
    const double Flat = 0.05 + Luma * 0.88;
    const auto Grey = std::uint8_t(std::lround(std::clamp(Flat, 0.0, 1.0) * 255));
    P[0] = P[1] = P[2] = Grey;
  }
  return Result;
}

}  // namespace Assets::IconKit
