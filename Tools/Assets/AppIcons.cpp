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
  const TColor Leaf = Mix(Palette::Olive, Palette::Leaf, 0.4), Outline = Rgb(0x23300F);
  const double Bottom = 430;
  LaurelSprig(Cr, 170, Bottom, 290, -M_PI / 2 - 0.62, 1.25, 6, Leaf, Outline);
  LaurelSprig(Cr, 342, Bottom, 290, -M_PI / 2 + 0.62, -1.25, 6, Leaf, Outline);
  for (double X : {170.0, 342.0}) {
    cairo_arc(Cr, X, Bottom, 13, 0, 2 * M_PI);
    SetColor(Cr, Palette::Gold);
    cairo_fill_preserve(Cr);
    SetColor(Cr, Rgb(0x2E170A));
    cairo_set_line_width(Cr, 4);
    cairo_stroke(Cr);
  }
}

// The initial in the logo's gilding: a dark outline, a thin gold edge, pale gold along the upper
// left and a body of warm gold deepening towards the foot.
void DrawInitial(cairo_t* Cr, bool Small) {
  const TOutlineFont Font(FontFiles::kSerifBold);
  const double Size = Small ? 420 : 330, Baseline = Small ? 405 : 370;
  const double Top = Baseline - Size * 0.75, Bottom = Baseline + Size * 0.05;
  auto Path = [&](double Dx, double Dy) {
    cairo_new_path(Cr);
    Font.AppendCentred(Cr, kInitial, kGrid / 2 + Dx, Baseline + Dy, Size);
  };
  Path(0, 0);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(Cr, Rgb(0x2E170A));
  cairo_set_line_width(Cr, Small ? 30 : 20);
  cairo_stroke_preserve(Cr);
  SetColor(Cr, Colors::GoldDark);
  cairo_set_line_width(Cr, 8);
  cairo_stroke(Cr);
  cairo_save(Cr);
  Path(0, 0);
  cairo_clip(Cr);
  SetColor(Cr, Rgb(0xFFF3CF));
  cairo_paint(Cr);
  Path(5, 6);
  cairo_pattern_t* Gilt = cairo_pattern_create_linear(0, Top, 0, Bottom);
  cairo_pattern_add_color_stop_rgb(Gilt, 0, 1.0, 0.88, 0.55);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.45, 0.95, 0.73, 0.28);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.75, 0.86, 0.52, 0.22);
  cairo_pattern_add_color_stop_rgb(Gilt, 1, 0.72, 0.36, 0.18);
  cairo_set_source(Cr, Gilt);
  cairo_pattern_destroy(Gilt);
  cairo_fill(Cr);
  cairo_restore(Cr);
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
