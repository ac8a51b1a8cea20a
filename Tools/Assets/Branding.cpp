// Branding.cpp -- the branding pictures: "GameLogo" (the game's name in gilded serif
// letters between two laurel sprigs, on a transparent ground so the menu's light rays shine from
// behind it) and "Splash1" (the studio card of Hollow Fern: a fern frond in a gold ring).
#include <algorithm>
#include <cmath>
#include <string>

#include "Kit/Canvas.h"
#include "Kit/Decor.h"
#include "Kit/Output.h"

namespace {

using namespace Assets;
using namespace Assets::Decor;

// --- the game's logo -------------------------------------------------------------------------

constexpr int kLogoWidth = 1200, kLogoHeight = 280;
// The name is measured to fit, so changing it changes the size and placement of the letters.
const std::string kGameName = "Calvora";

// Font size, left edge and baseline, in logo pixels.
struct TLogoText {
  double Size, Left, Baseline;
};

// The largest size at which the name fits between the laurels, centred on the picture.
TLogoText FitLogoText(const TOutlineFont& Font) {
  const double MaxWidth = 860, MaxSize = 220;
  // The name is measured at 220 and the size is scaled so the width comes to 860, assuming width
  // grows in proportion to size. The min keeps short names at 220. For example, a width of 1000 at
  // 220 gives 220 × 860 / 1000 = 189.2.
  const double Size = std::min(MaxSize, MaxSize * MaxWidth / Font.Width(kGameName, MaxSize, 4));
  const double Width = Font.Width(kGameName, Size, 4);
  // The left edge centres the measured width. The baseline sits 0.36 of the size below the middle:
  // a size of 200 gives 140 + 72 = 212.
  return {Size, (kLogoWidth - Width) / 2, kLogoHeight / 2 + Size * 0.36};
}

// Dx and Dy shift the same path, so the shadow and the gilding passes reuse one outline.
void LogoTextPath(cairo_t* Cr, const TOutlineFont& Font, const TLogoText& Text, double Dx = 0,
                  double Dy = 0) {
  cairo_new_path(Cr);
  Font.AppendPath(Cr, kGameName, Text.Left + Dx, Text.Baseline + Dy, Text.Size, 4);
}

void DrawLogoShadow(cairo_t* Cr, const TOutlineFont& Font, const TLogoText& Text) {
  // Six faint passes, each shifted further down and right and stroked wider, pile up into a soft
  // shadow that is darkest nearest the letters. Step 0 is offset (4, 6) at width 16; step 5 is
  // offset (8, 11) at width 26.
  for (int Step = 0; Step < 6; ++Step) {
    LogoTextPath(Cr, Font, Text, 4 + Step * 0.8, 6 + Step * 1.0);
    cairo_set_line_width(Cr, 16 + Step * 2);
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(Cr, 0.08, 0.04, 0.02, 0.07);
    // stroke_preserve keeps the path, so the fill then covers the inside of the letters as well.
    cairo_stroke_preserve(Cr);
    cairo_fill(Cr);
  }
}

void DrawLogoLetters(cairo_t* Cr, const TOutlineFont& Font, const TLogoText& Text) {
  // Top and Bottom run from 0.75 of the size above the baseline to 0.05 below it. GildLetters
  // receives them together with the path callback.
  const double Top = Text.Baseline - Text.Size * 0.75, Bottom = Text.Baseline + Text.Size * 0.05;
  GildLetters(
      Cr, [&](double Dx, double Dy) { LogoTextPath(Cr, Font, Text, Dx, Dy); }, Top, Bottom, 15, 6,
      3, 4,
      [&] {
        // A band of shine across the upper third.
        cairo_rectangle(Cr, 0, Top + Text.Size * 0.08, kLogoWidth, Text.Size * 0.12);
        cairo_set_source_rgba(Cr, 1, 0.97, 0.85, 0.22);
        cairo_fill(Cr);
      });
}

void DrawLogoLaurels(cairo_t* Cr, const TLogoText& Text, double TextWidth) {
  // The sprigs sit 24 pixels outside the text on each side and 70 below the middle, so they follow
  // the fitted width.
  LaurelPair(Cr, Text.Left - 24, Text.Left + TextWidth + 24, kLogoHeight / 2 + 70, 190, 0.55, 1.2,
             7, 9, 2.5);
}

void GenerateLogo(TOutput& Output) {
  const TOutlineFont Font(FontFiles::kSerifBold);
  const TLogoText Text = FitLogoText(Font);
  TCanvas Canvas(kLogoWidth, kLogoHeight);
  cairo_t* Cr = Canvas.Cr();
  // The shadow is drawn first and the letters last, so the letters cover both the shadow and the
  // sprigs.
  DrawLogoShadow(Cr, Font, Text);
  DrawLogoLaurels(Cr, Text, Font.Width(kGameName, Text.Size, 4));
  DrawLogoLetters(Cr, Font, Text);
  Output.BrandingPng("GameLogo", Canvas.Picture());
}

// --- the studio card -------------------------------------------------------------------------

constexpr int kSplashWidth = 1280, kSplashHeight = 800;
// The ring sits above the middle of the card, leaving room below it for the studio name at 600.
constexpr double kRingX = 640, kRingY = 330, kRingRadius = 160;

void DrawSplashGround(cairo_t* Cr) {
  // The radial ground reaches 820 from just below the ring, so it darkens towards the corners.
  cairo_pattern_t* Ground =
      cairo_pattern_create_radial(kRingX, kRingY, 40, kRingX, kRingY + 80, 820);
  cairo_pattern_add_color_stop_rgb(Ground, 0, 0.26, 0.18, 0.12);
  cairo_pattern_add_color_stop_rgb(Ground, 0.5, 0.14, 0.09, 0.06);
  cairo_pattern_add_color_stop_rgb(Ground, 1, 0.05, 0.03, 0.02);
  cairo_set_source(Cr, Ground);
  // paint covers the whole canvas, so no path is needed.
  cairo_paint(Cr);
  cairo_pattern_destroy(Ground);
}

void DrawRing(cairo_t* Cr) {
  cairo_arc(Cr, kRingX, kRingY, kRingRadius, 0, 2 * M_PI);
  cairo_pattern_t* Hollow =
      cairo_pattern_create_radial(kRingX - 40, kRingY - 50, 10, kRingX, kRingY, kRingRadius);
  cairo_pattern_add_color_stop_rgb(Hollow, 0, 0.20, 0.15, 0.10);
  cairo_pattern_add_color_stop_rgb(Hollow, 1, 0.08, 0.05, 0.03);
  cairo_set_source(Cr, Hollow);
  // cairo keeps its own reference to the source, so the pattern can be destroyed once it is set;
  // the same holds for Gilt below.
  cairo_pattern_destroy(Hollow);
  // fill_preserve leaves the circle in place for the gilt stroke.
  cairo_fill_preserve(Cr);
  cairo_pattern_t* Gilt = cairo_pattern_create_linear(kRingX - kRingRadius, kRingY - kRingRadius,
                                                      kRingX + kRingRadius, kRingY + kRingRadius);
  cairo_pattern_add_color_stop_rgb(Gilt, 0, 1.0, 0.9, 0.6);
  cairo_pattern_add_color_stop_rgb(Gilt, 0.5, 0.85, 0.62, 0.26);
  cairo_pattern_add_color_stop_rgb(Gilt, 1, 0.55, 0.36, 0.14);
  cairo_set_source(Cr, Gilt);
  cairo_pattern_destroy(Gilt);
  cairo_set_line_width(Cr, 12);
  cairo_stroke(Cr);
  cairo_arc(Cr, kRingX, kRingY, kRingRadius - 14, 0, 2 * M_PI);
  cairo_set_source_rgba(Cr, 0.95, 0.8, 0.5, 0.35);
  cairo_set_line_width(Cr, 1.5);
  cairo_stroke(Cr);
}

// One leaflet of the frond, from its base along Angle.
void DrawLeaflet(cairo_t* Cr, double X, double Y, double Angle, double Length) {
  // save and restore limit the translate and rotate to this leaflet, so the next one starts again
  // from canvas coordinates.
  cairo_save(Cr);
  cairo_translate(Cr, X, Y);
  cairo_rotate(Cr, Angle);
  const double Width = Length * 0.22;
  cairo_move_to(Cr, 0, 0);
  // The two curves mirror each other about the leaflet's axis, from the base at 0 to the tip at
  // Length.
  cairo_curve_to(Cr, Length * 0.3, -Width, Length * 0.8, -Width * 0.6, Length, 0);
  cairo_curve_to(Cr, Length * 0.8, Width * 0.6, Length * 0.3, Width, 0, 0);
  cairo_close_path(Cr);
  // The gradient runs across the leaflet's width, so one side is lighter than the other.
  cairo_pattern_t* Green = cairo_pattern_create_linear(0, -Width, 0, Width);
  cairo_pattern_add_color_stop_rgb(Green, 0, 0.62, 0.78, 0.40);
  cairo_pattern_add_color_stop_rgb(Green, 1, 0.25, 0.45, 0.20);
  cairo_set_source(Cr, Green);
  cairo_pattern_destroy(Green);
  cairo_fill(Cr);
  cairo_restore(Cr);
}

// The path of the frond's stem: rising nearly straight, then rolling into a young curl.
struct TStemWalk {
  // In cairo y grows downwards, so a heading of -π/2 + 0.2 points up and slightly to the right.
  double X = kRingX - 62, Y = kRingY + 152, Heading = -M_PI / 2 + 0.2;
  static constexpr int kSteps = 110;
  void Advance(int Step) {
    const double T = Step / static_cast<double>(kSteps);
    // The turn per step is nearly constant until T^5 takes over: about 0.0135 at T = 0.5, but
    // about 0.31 near T = 1, which rolls the tip into a curl. The step length shrinks from 3.3 to
    // about 1.32.
    Heading += 0.0035 + std::pow(T, 5) * 0.32;
    const double Length = 3.3 * (1 - 0.6 * T);
    X += std::cos(Heading) * Length;
    Y += std::sin(Heading) * Length;
  }
};

// A fern frond rising through the ring, its leaflets shortening towards the curled tip.
void DrawFern(cairo_t* Cr) {
  TStemWalk Walk;
  for (int Step = 0; Step < TStemWalk::kSteps; ++Step) {
    Walk.Advance(Step);
    const double T = Step / static_cast<double>(TStemWalk::kSteps);
    // Leaflets grow on every fourth step with T between 0.04 and 0.78. Step 4 falls at T ≈ 0.036
    // and is skipped, so the steps used are 8 through 84, giving 20 leaflets.
    if (Step % 4 != 0 || T > 0.78 || T < 0.04) continue;
    // At step 8 (T ≈ 0.073), (1 − T)^0.9 ≈ 0.934 and the sine term ≈ 0.981, so Length ≈ 104 ×
    // 0.934 × 0.981 ≈ 95. From T = 0.4375 the sine is 0, so that factor stays at 0.45.
    const double Length =
        104 * std::pow(1 - T, 0.9) * (0.45 + 0.55 * std::sin(M_PI * std::min(1.0, T * 1.6 + 0.3)));
    // Leaflets alternate sides, 1.05 radians off the stem: steps 8, 16 and so on go left, steps
    // 12, 20 and so on go right.
    const bool LeftSide = Step % 8 == 0;
    DrawLeaflet(Cr, Walk.X, Walk.Y, Walk.Heading + (LeftSide ? -1.05 : 1.05), Length);
  }
  // A fresh walk from the same start retraces the same points, so the stem runs through the
  // leaflet bases and is drawn over them.
  TStemWalk Stem;
  cairo_move_to(Cr, Stem.X, Stem.Y);
  for (int Step = 0; Step < TStemWalk::kSteps; ++Step) {
    Stem.Advance(Step);
    cairo_line_to(Cr, Stem.X, Stem.Y);
  }
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(Cr, 0.36, 0.5, 0.22);
  cairo_set_line_width(Cr, 5);
  cairo_stroke(Cr);
}

void DrawStudioName(cairo_t* Cr) {
  const TOutlineFont Serif(FontFiles::kSerifBold);
  Serif.AppendCentred(Cr, "HOLLOW FERN", kSplashWidth / 2.0, 600, 72, 14);
  cairo_set_source_rgb(Cr, 0.95, 0.85, 0.62);
  cairo_fill(Cr);
  const TOutlineFont Sans(FontFiles::kSansBold);
  Sans.AppendCentred(Cr, "STUDIO", kSplashWidth / 2.0, 650, 22, 12);
  cairo_set_source_rgba(Cr, 0.89, 0.72, 0.45, 0.8);
  cairo_fill(Cr);
  // A 440-pixel rule at 622, between the name and "STUDIO".
  cairo_move_to(Cr, kSplashWidth / 2.0 - 220, 622);
  cairo_line_to(Cr, kSplashWidth / 2.0 + 220, 622);
  cairo_set_source_rgba(Cr, 0.89, 0.72, 0.45, 0.5);
  cairo_set_line_width(Cr, 1.5);
  cairo_stroke(Cr);
}

void GenerateSplash(TOutput& Output) {
  TCanvas Canvas(kSplashWidth, kSplashHeight);
  cairo_t* Cr = Canvas.Cr();
  DrawSplashGround(Cr);
  DrawRing(Cr);
  cairo_save(Cr);
  // The clip is 8 pixels inside the ring, so the frond stays within the rim. The restore drops the
  // clip before the name is drawn.
  cairo_arc(Cr, kRingX, kRingY, kRingRadius - 8, 0, 2 * M_PI);
  cairo_clip(Cr);
  DrawFern(Cr);
  cairo_restore(Cr);
  DrawStudioName(Cr);
  TPicture Picture = Canvas.Picture();
  // Grain is added to the finished picture, including the name.
  AddGrain(Picture, 0.03, 2.0, 0xF3);
  Output.BrandingJpeg("Splash1", Picture);
}

// Each picture has its own registration and its own generator name.
const Assets::TGeneratorRegistration LogoRegistration("branding", &GenerateLogo);
const Assets::TGeneratorRegistration SplashRegistration("splash", &GenerateSplash);

}  // namespace
