// AppIcons.cpp -- the program's icon for the desktop, in every hicolor size: the logo's gilded
// serif initial on a walnut tile in a gold rim, between the logo's laurel sprigs. Each size is
// drawn afresh rather than scaled down, and the small ones leave out what would only blur.
// Written to Desktop/icons/hicolor/NxN/apps/<application id>.png, beside the data set, from
// where the install rules take them.
#include <cmath>
#include <string>

#include "Kit/Canvas.h"
#include "Kit/Decor.h"
#include "Kit/Output.h"

#ifndef CALVORA_APP_ID
#error "CALVORA_APP_ID names the icon files; the build defines it"
#endif

namespace {

using namespace Assets;
using namespace Assets::Decor;

// The icon is designed on a 512 x 512 grid and drawn scaled to each size.
constexpr double kGrid = 512;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
// Below this size the laurels are left out: they would be a few green pixels.
constexpr int kSmallestWithLaurels = 48;
const std::string kInitial = "C";

// A rounded square inset by Inset on the grid.
void TilePath(cairo_t* Cr, double Inset, double Radius) {
  const double Low = Inset, High = kGrid - Inset;
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, High - Radius, Low + Radius, Radius, -M_PI / 2, 0);
  cairo_arc(Cr, High - Radius, High - Radius, Radius, 0, M_PI / 2);
  cairo_arc(Cr, Low + Radius, High - Radius, Radius, M_PI / 2, M_PI);
  cairo_arc(Cr, Low + Radius, Low + Radius, Radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(Cr);
}

void DrawTile(cairo_t* Cr) {
  TilePath(Cr, 16, 92);
  cairo_pattern_t* Ground = cairo_pattern_create_radial(200, 170, 30, 256, 300, 400);
  cairo_pattern_add_color_stop_rgb(Ground, 0, 0.36, 0.25, 0.16);
  cairo_pattern_add_color_stop_rgb(Ground, 0.55, 0.20, 0.13, 0.08);
  cairo_pattern_add_color_stop_rgb(Ground, 1, 0.09, 0.06, 0.04);
  cairo_set_source(Cr, Ground);
  cairo_pattern_destroy(Ground);
  cairo_fill_preserve(Cr);
  // The rim: gilt lit from the upper left, on a dark bed so it reads on light panels too.
  SetColor(Cr, Rgb(0x2E170A));
  cairo_set_line_width(Cr, 26);
  cairo_stroke_preserve(Cr);
  cairo_pattern_t* Gilt = cairo_pattern_create_linear(16, 16, kGrid - 16, kGrid - 16);
  cairo_pattern_add_color_stop_rgb(Gilt, 0, 1.0, 0.9, 0.6);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.5, 0.85, 0.62, 0.26);
  cairo_pattern_add_color_stop_rgb(Gilt, 1, 0.55, 0.36, 0.14);
  cairo_set_source(Cr, Gilt);
  cairo_pattern_destroy(Gilt);
  cairo_set_line_width(Cr, 14);
  cairo_stroke(Cr);
}

void DrawLaurels(cairo_t* Cr) {
  LaurelPair(Cr, 170, 342, 430, 290, 0.62, 1.25, 6, 13, 4);
}

// The initial in the logo's gilding.
void DrawInitial(cairo_t* Cr, bool Small) {
  const TOutlineFont Font(FontFiles::kSerifBold);
  const double Size = Small ? 420 : 330, Baseline = Small ? 405 : 370;
  GildLetters(
      Cr,
      [&](double Dx, double Dy) {
        cairo_new_path(Cr);
        Font.AppendCentred(Cr, kInitial, kGrid / 2 + Dx, Baseline + Dy, Size);
      },
      Baseline - Size * 0.75, Baseline + Size * 0.05, Small ? 30 : 20, 8, 5, 6);
}

TPicture DrawIcon(int Size) {
  TCanvas Canvas(Size, Size);
  cairo_t* Cr = Canvas.Cr();
  cairo_scale(Cr, Size / kGrid, Size / kGrid);
  DrawTile(Cr);
  const bool Small = Size < kSmallestWithLaurels;
  if (!Small) DrawLaurels(Cr);
  DrawInitial(Cr, Small);
  return Canvas.Picture();
}

void GenerateAppIcons(TOutput& Output) {
  for (int Size : kSizes) {
    const std::string Side = std::to_string(Size);
    Output.File("Desktop/icons/hicolor/" + Side + "x" + Side + "/apps/" CALVORA_APP_ID ".png",
                EncodePng(DrawIcon(Size)));
  }
}

const Assets::TGeneratorRegistration Registration("appicons", &GenerateAppIcons);

}  // namespace
