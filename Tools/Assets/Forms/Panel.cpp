// Panel.cpp -- "FormPanel": the wall behind the profiles and campaign screens. A dark walnut
// plaster wall with a gold Greek key border, and a gilded recess for the profile list, starting
// below the texts at the top of the wall. The campaign's view of the town covers the recess; the
// view draws the upper part of its own frame, and the recess frame's bottom band finishes it.
// Texts and buttons above and below stand on the calm wall.
#include <cmath>

#include "Kit/Canvas.h"
#include "Kit/Decor.h"
#include "Kit/Output.h"

namespace {

using namespace Assets;
using namespace Assets::Decor;

constexpr int kWidth = 1280, kHeight = 800;
// The recess fills the town view's frame from below the texts at the top of the wall down to the
// frame's bottom band, which is the view's too; the view covers the rest of it.
constexpr double kFrameBand = TownViewFrame::Band;
constexpr double kRecessTop = 196;
constexpr double kRecessLeft = TownViewFrame::Left + kFrameBand;
constexpr double kRecessWidth = TownViewFrame::Width - 2 * kFrameBand;
constexpr double kRecessHeight =
    TownViewFrame::Top + TownViewFrame::Height - kFrameBand - kRecessTop;
constexpr double kBorderInset = 5, kBorderBand = 22;

void DrawWall(cairo_t* Cr) {
  cairo_rectangle(Cr, 0, 0, kWidth, kHeight);
  SetVerticalGradient(Cr, 0, Colors::WalnutLight, kHeight, Colors::WalnutDark);
  cairo_fill(Cr);
  // Sunlight from the upper left warms that corner of the wall.
  cairo_pattern_t* Light = cairo_pattern_create_radial(150, 60, 0, 150, 60, 1100);
  cairo_pattern_add_color_stop_rgba(Light, 0, 0.95, 0.75, 0.45, 0.16);
  cairo_pattern_add_color_stop_rgba(Light, 1, 0.95, 0.75, 0.45, 0.0);
  cairo_set_source(Cr, Light);
  cairo_paint(Cr);
  cairo_pattern_destroy(Light);
}

void DrawBorder(cairo_t* Cr) {
  const double X = kBorderInset, Y = kBorderInset;
  const double Width = kWidth - 2 * kBorderInset, Height = kHeight - 2 * kBorderInset;
  cairo_rectangle(Cr, X, Y, Width, Height);
  cairo_rectangle(Cr, X + kBorderBand, Y + kBorderBand, Width - 2 * kBorderBand,
                  Height - 2 * kBorderBand);
  cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(Cr, Rgb(0x1C120B, 0.75));
  cairo_fill(Cr);
  cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_WINDING);
  SetColor(Cr, Mix(Palette::Gold, Colors::GoldDark, 0.45));
  GreekKeyFrame(Cr, X, Y, Width, Height, kBorderBand);
  cairo_rectangle(Cr, X, Y, Width, Height);
  StrokeGoldTrim(Cr, 2);
  cairo_new_path(Cr);
  cairo_rectangle(Cr, X + kBorderBand, Y + kBorderBand, Width - 2 * kBorderBand,
                  Height - 2 * kBorderBand);
  StrokeGoldTrim(Cr, 2);
  cairo_new_path(Cr);
}

// The recess's gilded frame and the shadow it throws down the wall.
void DrawRecessFrame(cairo_t* Cr) {
  const double X = kRecessLeft - kFrameBand, Y = kRecessTop - kFrameBand;
  const double Width = kRecessWidth + 2 * kFrameBand, Height = kRecessHeight + 2 * kFrameBand;
  // Straight down, so that none of it strays beside the view drawn over the recess.
  for (int Step = 1; Step <= 6; ++Step) {
    cairo_rectangle(Cr, X, Y + Step * 1.6, Width, Height);
    cairo_set_source_rgba(Cr, 0, 0, 0, 0.06);
    cairo_fill(Cr);
  }
  GildedFrame(Cr, X, Y, Width, Height, kFrameBand, TownViewFrame::Top);
}

void DrawRecess(cairo_t* Cr) {
  const double X = kRecessLeft, Y = kRecessTop, Width = kRecessWidth, Height = kRecessHeight;
  cairo_rectangle(Cr, X, Y, Width, Height);
  SetVerticalGradient(Cr, Y, Colors::Aegean, Y + Height, Colors::AegeanDeep);
  cairo_fill(Cr);
  // Faint rows of waves, then the shade the frame throws into the recess (top and left).
  cairo_save(Cr);
  cairo_rectangle(Cr, X, Y, Width, Height);
  cairo_clip(Cr);
  cairo_set_line_width(Cr, 1.5);
  cairo_set_source_rgba(Cr, 0.75, 0.88, 1.0, 0.05);
  const double Step = 36, Rise = 15;
  for (int Row = 0; Row * Rise < Height + Rise; ++Row) {
    for (double Wave = X - Step + (Row % 2) * Step / 2; Wave < X + Width + Step; Wave += Step) {
      cairo_new_sub_path(Cr);
      cairo_arc(Cr, Wave, Y + Row * Rise, Step / 2, M_PI, 2 * M_PI);
    }
    cairo_stroke(Cr);
  }
  cairo_pattern_t* Top = cairo_pattern_create_linear(0, Y, 0, Y + 24);
  cairo_pattern_add_color_stop_rgba(Top, 0, 0, 0, 0, 0.55);
  cairo_pattern_add_color_stop_rgba(Top, 1, 0, 0, 0, 0);
  cairo_set_source(Cr, Top);
  cairo_paint(Cr);
  cairo_pattern_destroy(Top);
  cairo_pattern_t* Left = cairo_pattern_create_linear(X, 0, X + 18, 0);
  cairo_pattern_add_color_stop_rgba(Left, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(Left, 1, 0, 0, 0, 0);
  cairo_set_source(Cr, Left);
  cairo_paint(Cr);
  cairo_pattern_destroy(Left);
  cairo_restore(Cr);
  // The lit lower and right lips of the recess.
  cairo_move_to(Cr, X + Width - 1, Y + 2);
  cairo_line_to(Cr, X + Width - 1, Y + Height - 1);
  cairo_line_to(Cr, X + 2, Y + Height - 1);
  cairo_set_source_rgba(Cr, 0.7, 0.85, 1.0, 0.35);
  cairo_set_line_width(Cr, 2);
  cairo_stroke(Cr);
}

// Gold rosettes on the four corners of the frame, inside its band: the view drawn over the recess
// on the campaign screen covers the upper two entirely.
void DrawRosettes(cairo_t* Cr) {
  const double Inset = kFrameBand / 2;
  for (int Corner = 0; Corner < 4; ++Corner)
    GoldRosette(Cr, Corner % 2 == 0 ? kRecessLeft - Inset : kRecessLeft + kRecessWidth + Inset,
                Corner / 2 == 0 ? kRecessTop - Inset : kRecessTop + kRecessHeight + Inset, Inset);
}

void GenerateFormPanel(TOutput& Output) {
  TCanvas Canvas(kWidth, kHeight);
  cairo_t* Cr = Canvas.Cr();
  DrawWall(Cr);
  TPicture Wall = Canvas.Picture();
  AddGrain(Wall, 0.07, 5.0, 1280);
  Canvas.Put(Wall);
  DrawBorder(Cr);
  DrawRecessFrame(Cr);
  DrawRecess(Cr);
  DrawRosettes(Cr);
  TPicture Picture = Canvas.Picture();
  AddGrain(Picture, 0.025, 2.0, 800);
  Output.Texture("FormPanel", Picture, TDdsFormat::Dxt1);
}

const Assets::TGeneratorRegistration Registration("form-panel", &GenerateFormPanel);

}  // namespace
