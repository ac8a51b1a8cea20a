// Drawing.cpp -- cairo helpers shared by the font pictograms: lit fills, outlines and
// the four service family symbols (bell, amphora, herb sprig, theatre masks).
#include <cmath>

#include "Fonts.h"
#include "Kit/Icon.h"

namespace Assets::Fonts {

namespace {

// Each symbol has its own fixed colour, independent of the family colours returned by FamilyColor.
const TColor kBronze = Rgb(0xD9A03A);
const TColor kHerb = Rgb(0x5E9F3A);
const TColor kComedy = Rgb(0xF2D58A);
const TColor kTragedy = Rgb(0xA98BC9);

// A line width given in device pixels, whatever the current scale.
double DeviceWidth(cairo_t* Cr, double Pixels) {
  // The function maps a horizontal run of Pixels device pixels into user space and measures its
  // length. Under a uniform scale s it returns Pixels / s; for example, 3.2 pixels at Scale 2
  // gives 1.6 units.
  double X = Pixels, Y = 0;
  cairo_device_to_user_distance(Cr, &X, &Y);
  return std::hypot(X, Y);
}

// Draws one mask around the origin of the caller's frame, spanning about y -10.5 to 9. The face is
// filled and outlined first, then the eyes and mouth are painted on top in dark ink.
void Mask(cairo_t* Cr, const TColor& Color, bool Smiling) {
  cairo_move_to(Cr, -7, -6);
  cairo_curve_to(Cr, -7, -10.5, 7, -10.5, 7, -6);
  cairo_curve_to(Cr, 7, 1, 4, 8.5, 0, 9);
  cairo_curve_to(Cr, -4, 8.5, -7, 1, -7, -6);
  cairo_close_path(Cr);
  Draw::Solid(Cr, Color);
  SetColor(Cr, Rgb(0x2A1E16));
  for (const double Side : {-1.0, 1.0}) {
    // Eyes slant up for joy, down for sorrow.
    const double Slant = Smiling ? 0.35 : -0.35;
    cairo_save(Cr);
    // The eye path is built inside the rotated frame. Cairo stores paths in device space, so the
    // fill after restore keeps the tilt.
    cairo_translate(Cr, Side * 3.1, -3.2);
    // Side mirrors the slant, so both eyes tilt symmetrically about the centre line.
    cairo_rotate(Cr, Side * Slant);
    Assets::Ellipse(Cr, 0, 0, 2.2, 1.3);
    cairo_restore(Cr);
    cairo_fill(Cr);
  }
  if (Smiling) {
    // The smiling mouth's upper edge sags to about y 3.05 at the middle and its lower edge to
    // about 5.4, giving an open grin. The sad mouth arches upward instead.
    cairo_move_to(Cr, -4, 2);
    cairo_curve_to(Cr, -2, 3.4, 2, 3.4, 4, 2);
    cairo_curve_to(Cr, 3, 6.5, -3, 6.5, -4, 2);
  } else {
    cairo_move_to(Cr, -3.6, 5.6);
    cairo_curve_to(Cr, -2.5, 1.8, 2.5, 1.8, 3.6, 5.6);
    cairo_curve_to(Cr, 2, 4.6, -2, 4.6, -3.6, 5.6);
  }
  cairo_close_path(Cr);
  cairo_fill(Cr);
}

}  // namespace

namespace Draw {

void PaintInside(cairo_t* Cr, const std::function<void()>& Paint) {
  // The path is copied first because clipping consumes it.
  cairo_path_t* Path = cairo_copy_path(Cr);
  cairo_save(Cr);
  cairo_clip(Cr);
  Paint();
  // After the restore removes the clip, the copied path is put back in the same frame. The caller
  // can then still stroke or fill the shape.
  cairo_restore(Cr);
  cairo_new_path(Cr);
  cairo_append_path(Cr, Path);
  cairo_path_destroy(Path);
}

void OutlineIn(cairo_t* Cr, const TColor& Color, double Width) {
  // Passing the width through DeviceWidth keeps the stroke thickness in device pixels, whatever
  // Scale the symbol was drawn at.
  IconKit::StrokeLine(Cr, Color, DeviceWidth(Cr, Width));
}

void Outline(cairo_t* Cr, double Width) {
  OutlineIn(Cr, Palette::Ink, Width);
}

void Solid(cairo_t* Cr, const TColor& Color, double Light, double Dark) {
  FillLit(Cr, Color, Light, Dark);
  Outline(Cr);
}

// Each symbol is drawn in a frame centred on (CentreX, CentreY) and scaled by Scale. Its
// coordinates span about -13 to 13 units.
void Bell(cairo_t* Cr, double CentreX, double CentreY, double Scale) {
  cairo_save(Cr);
  cairo_translate(Cr, CentreX, CentreY);
  cairo_scale(Cr, Scale, Scale);
  cairo_new_path(Cr);
  cairo_arc(Cr, 0, -11.2, 2.1, 0, 2 * M_PI);
  // The ring is stroked twice, 3.2 pixels in ink and then 1.4 pixels in bronze. That leaves a
  // 0.9-pixel ink edge on each side.
  OutlineIn(Cr, Palette::Ink, 3.2);
  cairo_arc(Cr, 0, -11.2, 2.1, 0, 2 * M_PI);
  OutlineIn(Cr, kBronze, 1.4);
  // The clapper sits just below the bell's lip at y 9.2, and the body drawn next covers its upper
  // half.
  cairo_arc(Cr, 0, 9.4, 2.6, 0, 2 * M_PI);
  Solid(Cr, Shade(kBronze, 0.8));
  // The body is symmetric about x 0: a domed crown at y -7.5 flares out to about ±11 at the lip.
  cairo_move_to(Cr, -5, -7.5);
  cairo_curve_to(Cr, -5, -11.5, 5, -11.5, 5, -7.5);
  cairo_curve_to(Cr, 6.5, -4, 6, 2.5, 11, 6.5);
  cairo_curve_to(Cr, 12, 7.5, 11.5, 9.2, 10, 9.2);
  cairo_line_to(Cr, -10, 9.2);
  cairo_curve_to(Cr, -11.5, 9.2, -12, 7.5, -11, 6.5);
  cairo_curve_to(Cr, -6, 2.5, -6.5, -4, -5, -7.5);
  cairo_close_path(Cr);
  Solid(Cr, kBronze, 1.45, 0.7);
  // A rim band near the lip and a glint on the lit side.
  cairo_move_to(Cr, -9.2, 5.8);
  cairo_curve_to(Cr, -3, 6.6, 3, 6.6, 9.2, 5.8);
  OutlineIn(Cr, Shade(kBronze, 0.65), 1.0);
  cairo_move_to(Cr, -2.6, -7.5);
  cairo_curve_to(Cr, -3.4, -3, -4, 1, -6, 4);
  OutlineIn(Cr, Rgb(0xFFF4D0, 0.8), 1.3);
  cairo_restore(Cr);
}

void Amphora(cairo_t* Cr, double CentreX, double CentreY, double Scale) {
  cairo_save(Cr);
  cairo_translate(Cr, CentreX, CentreY);
  cairo_scale(Cr, Scale, Scale);
  cairo_new_path(Cr);
  const TColor Clay = Rgb(0xD07040);
  // The handles are drawn before the body so it covers their inner ends. A 3.6-pixel ink stroke
  // under a 1.6-pixel clay stroke leaves a 1-pixel ink edge on each side.
  for (const double Side : {-1.0, 1.0}) {
    cairo_move_to(Cr, Side * 3, -9.5);
    cairo_curve_to(Cr, Side * 9, -10.5, Side * 9.5, -6, Side * 6.5, -3);
    OutlineIn(Cr, Palette::Ink, 3.6);
    cairo_move_to(Cr, Side * 3, -9.5);
    cairo_curve_to(Cr, Side * 9, -10.5, Side * 9.5, -6, Side * 6.5, -3);
    OutlineIn(Cr, Shade(Clay, 0.85), 1.6);
  }
  cairo_move_to(Cr, -4, -12.5);
  cairo_line_to(Cr, 4, -12.5);
  cairo_curve_to(Cr, 4, -11, 2.8, -10, 2.8, -8.5);
  cairo_curve_to(Cr, 2.8, -6, 9, -5, 9, 0);
  cairo_curve_to(Cr, 9, 5, 4, 8.5, 2, 10.5);
  cairo_line_to(Cr, 3.2, 12.5);
  cairo_line_to(Cr, -3.2, 12.5);
  cairo_line_to(Cr, -2, 10.5);
  cairo_curve_to(Cr, -4, 8.5, -9, 5, -9, 0);
  cairo_curve_to(Cr, -9, -5, -2.8, -6, -2.8, -8.5);
  cairo_curve_to(Cr, -2.8, -10, -4, -11, -4, -12.5);
  cairo_close_path(Cr);
  // The body is only filled here. The outline comes after the band so the band cannot paint over
  // it.
  FillLit(Cr, Clay, 1.35, 0.7);
  // A painted black band, as on the pots of the old potters.
  PaintInside(Cr, [Cr] {
    // The band is wider than the body, which is ±9 units, and PaintInside clips it to the body's
    // shape.
    cairo_rectangle(Cr, -10, -1.2, 20, 3);
    SetColor(Cr, Rgb(0x2A1E16, 0.85));
    cairo_fill(Cr);
  });
  Outline(Cr);
  cairo_restore(Cr);
}

void HerbSprig(cairo_t* Cr, double CentreX, double CentreY, double Scale) {
  cairo_save(Cr);
  cairo_translate(Cr, CentreX, CentreY);
  cairo_scale(Cr, Scale, Scale);
  cairo_new_path(Cr);
  // The stem gets the same two-pass treatment: 3.4 pixels of ink under 1.5 pixels of green.
  cairo_move_to(Cr, -3, 12.5);
  cairo_curve_to(Cr, -1, 5, 1.5, -3, 1, -12);
  OutlineIn(Cr, Palette::Ink, 3.4);
  cairo_move_to(Cr, -3, 12.5);
  cairo_curve_to(Cr, -1, 5, 1.5, -3, 1, -12);
  OutlineIn(Cr, Shade(kHerb, 0.75), 1.5);
  struct TLeaf {
    // The leaf starts at base point X, Y and points at Angle in radians. Because y points down,
    // negative angles point upward: -1.57 points straight up for the tip leaf, and the pairs lean
    // left (about -2.5) and right (about -0.5).
    double X, Y, Length, Angle;
  };
  const TLeaf Leaves[] = {{-1.2, 7, 10, -2.7},  {-0.6, 6, 10, -0.45}, {0.6, 0, 9.5, -2.55},
                          {0.9, -1, 9.5, -0.6}, {1.2, -6, 8, -2.3},   {1.2, -6.5, 8, -0.85},
                          {1, -10, 7, -1.57}};
  for (const TLeaf& Leaf : Leaves) {
    LeafPath(Cr, Leaf.X, Leaf.Y, Leaf.Length, Leaf.Length * 0.36, Leaf.Angle);
    Solid(Cr, kHerb, 1.4, 0.7);
    // The middle vein.
    cairo_move_to(Cr, Leaf.X, Leaf.Y);
    // The vein runs 75% of the leaf length along its angle. For Length 10 and Angle -0.45 it ends
    // about 6.75 units right of the base and 3.3 units up.
    cairo_line_to(Cr, Leaf.X + std::cos(Leaf.Angle) * Leaf.Length * 0.75,
                  Leaf.Y + std::sin(Leaf.Angle) * Leaf.Length * 0.75);
    OutlineIn(Cr, Shade(kHerb, 0.6), 0.7);
  }
  cairo_restore(Cr);
}

void TheatreMasks(cairo_t* Cr, double CentreX, double CentreY, double Scale) {
  cairo_save(Cr);
  cairo_translate(Cr, CentreX, CentreY);
  cairo_scale(Cr, Scale, Scale);
  cairo_new_path(Cr);
  // Each mask gets its own nested frame. The tragedy mask is drawn first, so the comedy mask in
  // front covers part of it.
  cairo_save(Cr);
  cairo_translate(Cr, 4.6, -2.2);
  cairo_rotate(Cr, 0.26);
  Mask(Cr, kTragedy, false);
  cairo_restore(Cr);
  cairo_save(Cr);
  cairo_translate(Cr, -4.4, 2.6);
  cairo_rotate(Cr, -0.22);
  Mask(Cr, kComedy, true);
  cairo_restore(Cr);
  cairo_restore(Cr);
}

}  // namespace Draw

TColor FamilyColor(int Family) {
  // Only 0, 1 and 2 have their own colours. Any other value, including a negative one, gets the
  // culture purple.
  switch (Family) {
    case 0:
      return Rgb(0x3D7BC4);  // religion: the blue of chapel domes
    case 1:
      return Rgb(0xE0A030);  // commerce: gold
    case 2:
      return Rgb(0x4E9F3D);  // healthcare: herb green
    default:
      return Rgb(0x9A4F9E);  // culture: theatre purple
  }
}

}  // namespace Assets::Fonts
