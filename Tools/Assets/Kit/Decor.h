// Decor.h -- what the screen, dialog and branding pictures share: the Greek key border, gold
// trims, gilded frames, grain, laurel sprigs and the panel colours.
#pragma once

#include <functional>
#include <string>

#include "Kit/Canvas.h"

namespace Assets::Decor {

// Panel colours: white text must read on every one of them.
namespace Colors {
inline const TColor AegeanDeep = Rgb(0x102640);
inline const TColor Aegean = Rgb(0x1B3A5E);
inline const TColor AegeanLight = Rgb(0x2B5682);
inline const TColor WalnutDark = Rgb(0x24180F);
inline const TColor WalnutLight = Rgb(0x5A3E28);
inline const TColor GoldDark = Rgb(0xA8772E);
inline const TColor GoldPale = Rgb(0xFBE3A0);
}  // namespace Colors

// A running Greek key along the x axis from X to X + Length, filling Height (centred on Y); the
// caller sets colour and line width is chosen from Height.
void GreekKeyBand(cairo_t* Cr, double X, double Y, double Length, double Height);

// A Greek key frame around a rectangle: the band runs along its four sides, inside it.
void GreekKeyFrame(cairo_t* Cr, double X, double Y, double Width, double Height, double Band);

// Strokes the current path (kept) as a gold trim: a dark bed, the gold line and a pale glint.
void StrokeGoldTrim(cairo_t* Cr, double Width);

// The gilded frame round the campaign's view of the town, in screen pixels. The view picture
// (130, 130, 1020 x 540) draws all of it but the bottom band, which lies on the panel wall just
// below the picture, as the bottom of the wall's own recess frame.
namespace TownViewFrame {
inline constexpr double Left = 130, Top = 130, Width = 1020, Height = 552, Band = 12;
}  // namespace TownViewFrame

// A gilded picture frame: a band Band wide inside the rectangle (X, Y, Width, Height) with a bead
// moulding along its middle and a dark outer edge. Its gilt is lit from the upper left by a
// gradient running from (X, LightTop) to the lower edge, so two pictures that each draw part of
// one frame (with the same LightTop) meet without a seam.
void GildedFrame(cairo_t* Cr, double X, double Y, double Width, double Height, double Band,
                 double LightTop);

// A gold rosette with a terracotta heart, centred on (X, Y) and Radius across to its petals' tips:
// the corner piece of a gilded frame.
void GoldRosette(cairo_t* Cr, double X, double Y, double Radius);

// Sprinkles soft value noise over the whole picture: each pixel's colour is scaled by
// 1 +- Amount (alpha untouched), at the given feature size in pixels.
void AddGrain(TPicture& Picture, double Amount, double FeatureSize, std::uint32_t Seed);

// A laurel sprig: a gently curved stem from (X, Y) with Leaves leaf pairs, Length long, pointing
// at Angle (radians, 0 = right), curving by Bend (radians over the length).
void LaurelSprig(cairo_t* Cr, double X, double Y, double Length, double Angle, double Bend,
                 int Leaves, const TColor& Leaf, const TColor& Outline);

// The logo's laurels: two sprigs of the logo's leaf colours rising from (LeftX, Bottom) and
// (RightX, Bottom) and curling towards each other by Spread on either side of straight up, each
// stem tied with a gold knot of KnotRadius outlined KnotLine wide.
void LaurelPair(cairo_t* Cr, double LeftX, double RightX, double Bottom, double Length,
                double Spread, double Bend, int Leaves, double KnotRadius, double KnotLine);

// Appends the outline of the letters to gild, shifted by (Dx, Dy), as a new path.
using TLetterPath = std::function<void(double Dx, double Dy)>;

// The logo's gilding of letters whose glyphs run from Top to Bottom: a dark outline OutlineWidth
// wide, a thin gold edge EdgeWidth wide, pale gold along the upper-left edges and a body of warm
// gold deepening towards the foot, drawn (ShiftX, ShiftY) to the lower right. Shine, when given,
// draws while the letters still clip.
void GildLetters(cairo_t* Cr, const TLetterPath& Path, double Top, double Bottom,
                 double OutlineWidth, double EdgeWidth, double ShiftX, double ShiftY,
                 const std::function<void()>& Shine = {});

}  // namespace Assets::Decor
