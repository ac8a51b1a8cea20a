// Decor.cpp -- Greek key borders, gold trims, gilded frames, grain and laurel sprigs for the
// screen, dialog and branding pictures.
#include "Kit/Decor.h"

#include <algorithm>
#include <cmath>

namespace Assets::Decor {

// --- Greek key -------------------------------------------------------------------------------

void GreekKeyBand(cairo_t* Cr, double X, double Y, double Length, double Height) {
  // One key on a grid of Height / 6: a square spiral standing on the baseline, four grid steps
  // wide, with a border line above and the baseline below.
  const double Grid = Height / 6.0;
  // The top border line and the baseline sit half a grid step inside the band, so strokes of 0.62
  // grid stay within Height; Base - Top is then 5 grid steps, so Row below equals Grid.
  const double Top = Y - Height / 2 + Grid * 0.5, Base = Y + Height / 2 - Grid * 0.5;
  // Each key takes 4 grid steps, and one step is held back for margin; at least one key is drawn
  // even when the band is too short. For example, Length 100 and Height 12 give Grid 2 and
  // floor(98 / 8) = 12 keys, and Start below centres their 96 pixels, 2 in from X.
  const int Keys = std::max(1, static_cast<int>(std::floor((Length - Grid) / (4 * Grid))));
  const double Start = X + (Length - Keys * 4 * Grid) / 2;
  cairo_save(Cr);
  cairo_set_line_width(Cr, Grid * 0.62);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER);
  // The two border lines run the full Length, while only the keys are centred; square caps carry
  // each line half a stroke width past its ends.
  cairo_move_to(Cr, X, Top);
  cairo_line_to(Cr, X + Length, Top);
  cairo_move_to(Cr, X, Base);
  cairo_line_to(Cr, X + Length, Base);
  const double Row = (Base - Top) / 5.0;
  for (int Key = 0; Key < Keys; ++Key) {
    // Each key starts half a grid step into its 4-step slot. It climbs from the baseline, runs
    // right 3 steps, drops to row 4, turns back to step 1 and climbs to row 2, then spirals in to
    // end at step 2, row 3. All keys join one path, stroked once below.
    const double Left = Start + (Key * 4 + 0.5) * Grid;
    cairo_move_to(Cr, Left, Base);
    cairo_line_to(Cr, Left, Top + Row);
    cairo_line_to(Cr, Left + 3 * Grid, Top + Row);
    cairo_line_to(Cr, Left + 3 * Grid, Top + 4 * Row);
    cairo_line_to(Cr, Left + 1 * Grid, Top + 4 * Row);
    cairo_line_to(Cr, Left + 1 * Grid, Top + 2 * Row);
    cairo_line_to(Cr, Left + 2 * Grid, Top + 2 * Row);
    cairo_line_to(Cr, Left + 2 * Grid, Top + 3 * Row);
  }
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

void GreekKeyFrame(cairo_t* Cr, double X, double Y, double Width, double Height, double Band) {
  // Each side is drawn in a frame moved to the side's midpoint and rotated, so GreekKeyBand always
  // runs along its local x axis, centred on the origin.
  auto Side = [&](double Cx, double Cy, double Angle, double Length) {
    cairo_save(Cr);
    cairo_translate(Cr, Cx, Cy);
    cairo_rotate(Cr, Angle);
    GreekKeyBand(Cr, -Length / 2, 0, Length, Band);
    cairo_restore(Cr);
  };
  // The band's centre line lies half a band in from the rectangle's edge. Each side is Width or
  // Height less 2 x Band, which leaves the Band-square corners free.
  const double Inner = Band / 2;
  Side(X + Width / 2, Y + Inner, 0, Width - 2 * Band);
  // With rotations of 0, pi, -pi/2 and pi/2, the band's baseline (its local +y side) faces the
  // inside of the frame on all four sides.
  Side(X + Width / 2, Y + Height - Inner, M_PI, Width - 2 * Band);
  Side(X + Inner, Y + Height / 2, -M_PI / 2, Height - 2 * Band);
  Side(X + Width - Inner, Y + Height / 2, M_PI / 2, Height - 2 * Band);
  // Corner squares with a rosette dot close the four bands.
  cairo_save(Cr);
  // This matches GreekKeyBand's stroke width for a band of this height (grid Band / 6, times
  // 0.62), so corners and bands look alike.
  cairo_set_line_width(Cr, Band / 6 * 0.62);
  for (int Corner = 0; Corner < 4; ++Corner) {
    // Bit 0 of Corner picks the left or right edge and bit 1 picks the top or bottom, so 0..3
    // visit all four corners.
    const double Cx = Corner % 2 == 0 ? X : X + Width - Band;
    const double Cy = Corner / 2 == 0 ? Y : Y + Height - Band;
    cairo_rectangle(Cr, Cx + Band * 0.1, Cy + Band * 0.1, Band * 0.8, Band * 0.8);
    cairo_stroke(Cr);
    cairo_arc(Cr, Cx + Band / 2, Cy + Band / 2, Band * 0.18, 0, 2 * M_PI);
    cairo_fill(Cr);
  }
  cairo_restore(Cr);
}

// --- trims, gradients, grain -----------------------------------------------------------------

void StrokeGoldTrim(cairo_t* Cr, double Width) {
  // The path is stroked three times, widest first, so each narrower stroke lies on the one before.
  // cairo_save does not keep the path, so it survives the restore for the caller.
  cairo_save(Cr);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(Cr, 0.12, 0.07, 0.03, 0.85);
  cairo_set_line_width(Cr, Width * 1.6);
  cairo_stroke_preserve(Cr);
  const TColor Gold = Palette::Gold, Dark = Colors::GoldDark;
  // The gold line is 35% of the way from Gold towards GoldDark.
  cairo_set_source_rgb(Cr, Mix(Gold, Dark, 0.35).R, Mix(Gold, Dark, 0.35).G,
                       Mix(Gold, Dark, 0.35).B);
  cairo_set_line_width(Cr, Width);
  cairo_stroke_preserve(Cr);
  SetColor(Cr, Colors::GoldPale, 0.8);
  cairo_set_line_width(Cr, Width * 0.3);
  cairo_stroke_preserve(Cr);
  cairo_restore(Cr);
}

void GildedFrame(cairo_t* Cr, double X, double Y, double Width, double Height, double Band,
                 double LightTop) {
  cairo_save(Cr);
  // With the even-odd rule, the inner rectangle cuts a hole in the outer one, so the fill covers
  // only the ring Band wide.
  cairo_rectangle(Cr, X, Y, Width, Height);
  cairo_rectangle(Cr, X + Band, Y + Band, Width - 2 * Band, Height - 2 * Band);
  cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_EVEN_ODD);
  // The gradient leans towards the lower right, from (X, LightTop) to 30% across at the bottom
  // edge. It depends only on X, LightTop and the frame's size, so pictures drawing parts of one
  // frame get the same gilt.
  cairo_pattern_t* Gilt = cairo_pattern_create_linear(X, LightTop, X + Width * 0.3, Y + Height);
  const TColor Lit = Colors::GoldPale, Mid = Palette::Gold, Dark = Colors::GoldDark;
  cairo_pattern_add_color_stop_rgb(Gilt, 0, Lit.R, Lit.G, Lit.B);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.4, Mid.R, Mid.G, Mid.B);
  cairo_pattern_add_color_stop_rgb(Gilt, 1, Dark.R, Dark.G, Dark.B);
  cairo_set_source(Cr, Gilt);
  // The source keeps its own reference to the pattern, so it can be released before the fill.
  cairo_pattern_destroy(Gilt);
  cairo_fill(Cr);
  // A bead moulding along the middle of the band, and the dark outer edge.
  SetColor(Cr, Rgb(0x6E4A1C, 0.6));
  cairo_set_line_width(Cr, 1.2);
  cairo_rectangle(Cr, X + Band / 2, Y + Band / 2, Width - Band, Height - Band);
  cairo_stroke(Cr);
  // The 1.5-wide edge is placed half a pixel inside the rectangle, so its stroke runs along the
  // outermost pixels.
  cairo_rectangle(Cr, X + 0.5, Y + 0.5, Width - 1, Height - 1);
  SetColor(Cr, Rgb(0x2A1A0C));
  cairo_set_line_width(Cr, 1.5);
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

void GoldRosette(cairo_t* Cr, double X, double Y, double Radius) {
  cairo_save(Cr);
  for (int Petal = 0; Petal < 8; ++Petal) {
    // Eight petal circles, 45 degrees apart, are centred 0.6 R out with radius 0.36 R, so their
    // tips reach 0.96 R. All are filled and outlined together as one path.
    const double Angle = Petal * M_PI / 4;
    cairo_arc(Cr, X + std::cos(Angle) * Radius * 0.6, Y + std::sin(Angle) * Radius * 0.6,
              Radius * 0.36, 0, 2 * M_PI);
    cairo_close_path(Cr);
  }
  SetColor(Cr, Palette::Gold);
  cairo_fill_preserve(Cr);
  SetColor(Cr, Rgb(0x4A300F));
  cairo_set_line_width(Cr, 1);
  cairo_stroke(Cr);
  // The terracotta heart of radius 0.48 R covers the inner ends of the petals and their outlines.
  cairo_arc(Cr, X, Y, Radius * 0.48, 0, 2 * M_PI);
  SetColor(Cr, Palette::Terracotta);
  cairo_fill_preserve(Cr);
  SetColor(Cr, Rgb(0x4A300F));
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

void AddGrain(TPicture& Picture, double Amount, double FeatureSize, std::uint32_t Seed) {
  for (int Y = 0; Y < Picture.Height; ++Y)
    for (int X = 0; X < Picture.Width; ++X) {
      std::uint8_t* Pixel = Picture.At(X, Y);
      // Fully transparent pixels are skipped, so grain never tints empty space.
      if (Pixel[3] == 0) continue;
      // Noise in [0, 1] maps to a factor in [1 - Amount, 1 + Amount]. Dividing by FeatureSize sets
      // the lattice spacing to that many pixels. For example, Amount 0.1 and noise 0.75 give 1.05,
      // and a channel of 200 becomes 210; results are clamped to 0..255.
      const double Factor =
          1 + Amount * (2 * FractalNoise(X / FeatureSize, Y / FeatureSize, Seed, 3) - 1);
      for (int Channel = 0; Channel < 3; ++Channel)
        Pixel[Channel] =
            static_cast<std::uint8_t>(std::clamp(std::lround(Pixel[Channel] * Factor), 0L, 255L));
    }
}

void LaurelSprig(cairo_t* Cr, double X, double Y, double Length, double Angle, double Bend,
                 int Leaves, const TColor& Leaf, const TColor& Outline) {
  // Walk the stem in small steps, remembering where leaves sprout.
  const int Steps = 60;
  const double Step = Length / Steps;
  double Px = X, Py = Y, Heading = Angle;
  cairo_save(Cr);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(Cr, Px, Py);
  struct TSprout {
    double X, Y, Heading;
  };
  std::vector<TSprout> Sprouts;
  for (int Index = 1; Index <= Steps; ++Index) {
    // The heading turns before each step, so after 60 steps the stem has turned by exactly Bend.
    Heading += Bend / Steps;
    Px += std::cos(Heading) * Step;
    Py += std::sin(Heading) * Step;
    cairo_line_to(Cr, Px, Py);
    // Sprouts fall every Steps / Leaves steps, in integer division. For example, Leaves 7 gives
    // every 8 steps, at 8, 16, ... 56, so seven sprouts.
    if (Index % (Steps / Leaves) == 0) Sprouts.push_back({Px, Py, Heading});
  }
  cairo_set_source_rgb(Cr, Outline.R, Outline.G, Outline.B);
  cairo_set_line_width(Cr, Length * 0.03);
  // The stem is stroked before any leaf is drawn, so the leaves cover it.
  cairo_stroke(Cr);
  // Each leaf is 1.7 times its share of the stem, so neighbouring leaves overlap.
  const double LeafLength = Length / Leaves * 1.7;
  for (std::size_t Index = 0; Index < Sprouts.size(); ++Index) {
    const TSprout& Sprout = Sprouts[Index];
    // Leaves shrink linearly towards the tip, from full size at the first sprout to just above 65%
    // at the last.
    const double Shrink = 1.0 - 0.35 * Index / static_cast<double>(Sprouts.size());
    for (int SideSign : {-1, 1}) {
      // The last sprout carries a single leaf pointing straight on along the stem. Every other
      // sprout gets a pair turned 0.75 radians to either side.
      const bool Tip = Index + 1 == Sprouts.size();
      const double Turn = Tip ? 0 : SideSign * 0.75;
      if (Tip && SideSign > 0) continue;
      cairo_save(Cr);
      cairo_translate(Cr, Sprout.X, Sprout.Y);
      cairo_rotate(Cr, Sprout.Heading + Turn);
      const double L = LeafLength * Shrink;
      LeafPath(Cr, 0, 0, L, L * 0.32, 0);
      // Lit from the upper left: leaves facing up are lighter.
      const double Light = 0.5 + 0.5 * -std::sin(Sprout.Heading + Turn);
      const TColor Fill = Shade(Leaf, 0.8 + 0.45 * Light);
      cairo_set_source_rgb(Cr, Fill.R, Fill.G, Fill.B);
      cairo_fill_preserve(Cr);
      cairo_set_source_rgb(Cr, Outline.R, Outline.G, Outline.B);
      cairo_set_line_width(Cr, L * 0.05);
      cairo_stroke(Cr);
      // The midrib runs along the leaf's own x axis, from 10% to 80% of its length, at half
      // opacity.
      cairo_move_to(Cr, L * 0.1, 0);
      cairo_line_to(Cr, L * 0.8, 0);
      cairo_set_source_rgba(Cr, Outline.R, Outline.G, Outline.B, 0.5);
      cairo_set_line_width(Cr, L * 0.025);
      cairo_stroke(Cr);
      cairo_restore(Cr);
    }
  }
  cairo_restore(Cr);
}

void LaurelPair(cairo_t* Cr, double LeftX, double RightX, double Bottom, double Length,
                double Spread, double Bend, int Leaves, double KnotRadius, double KnotLine) {
  const TColor Leaf = Mix(Palette::Olive, Palette::Leaf, 0.4), Outline = Rgb(0x23300F);
  // Each sprig rises from below and curls up, as half a wreath.
  LaurelSprig(Cr, LeftX, Bottom, Length, -M_PI / 2 - Spread, Bend, Leaves, Leaf, Outline);
  LaurelSprig(Cr, RightX, Bottom, Length, -M_PI / 2 + Spread, -Bend, Leaves, Leaf, Outline);
  // A gold ribbon ties the stems.
  for (double X : {LeftX, RightX}) {
    cairo_arc(Cr, X, Bottom, KnotRadius, 0, 2 * M_PI);
    SetColor(Cr, Palette::Gold);
    cairo_fill_preserve(Cr);
    SetColor(Cr, Rgb(0x2E170A));
    cairo_set_line_width(Cr, KnotLine);
    cairo_stroke(Cr);
  }
}

void GildLetters(cairo_t* Cr, const TLetterPath& Path, double Top, double Bottom,
                 double OutlineWidth, double EdgeWidth, double ShiftX, double ShiftY,
                 const std::function<void()>& Shine) {
  Path(0, 0);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(Cr, Rgb(0x2E170A));
  cairo_set_line_width(Cr, OutlineWidth);
  // Both strokes are centred on the glyph edge. The pale and gilt fills inside the clip later
  // cover their inner halves, so only the outer halves of the dark outline and gold edge show.
  cairo_stroke_preserve(Cr);
  SetColor(Cr, Colors::GoldDark);
  cairo_set_line_width(Cr, EdgeWidth);
  cairo_stroke(Cr);
  cairo_save(Cr);
  Path(0, 0);
  // The clip limits the pale paint, the shifted gilt and Shine to the unshifted letters.
  cairo_clip(Cr);
  SetColor(Cr, Rgb(0xFFF3CF));
  cairo_paint(Cr);
  // The gilt body is the letters moved by (ShiftX, ShiftY). Inside the clip, it leaves the pale
  // paint showing only along the edges facing away from the shift, which are the upper-left edges
  // for a positive shift.
  Path(ShiftX, ShiftY);
  cairo_pattern_t* Gilt = cairo_pattern_create_linear(0, Top, 0, Bottom);
  cairo_pattern_add_color_stop_rgb(Gilt, 0, 1.0, 0.88, 0.55);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.45, 0.95, 0.73, 0.28);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.75, 0.86, 0.52, 0.22);
  cairo_pattern_add_color_stop_rgb(Gilt, 1, 0.72, 0.36, 0.18);
  cairo_set_source(Cr, Gilt);
  cairo_pattern_destroy(Gilt);
  cairo_fill(Cr);
  // Shine runs before the restore, so it still draws through the letter clip.
  if (Shine) Shine();
  cairo_restore(Cr);
}

}  // namespace Assets::Decor
