// Pictograms.cpp -- the pictograms of the word font (codes in Glyphs.h): resources, happiness,
// services, goals and the overlay marks. Each is drawn with cairo into its own cell: 32 px wide
// (about 27 px of ink, centred on the capitals), the marks and the goal bullet 24 px wide.
#include <cmath>
#include <functional>
#include <map>

#include "Fonts.h"
#include "Kit/Icon.h"

namespace Assets::Fonts {

namespace {

using namespace Draw;

// Cell width of the full-size pictograms; Pictogram shrinks exactly these, except the star, about
// the cell centre.
constexpr int kPictogramWidth = 32;
// Cell width of the overlay marks and the goal bullet, which are drawn unscaled.
constexpr int kMarkWidth = 24;
constexpr int kStarCode = Glyph::Star;  // also shown alone as a 32 x 32 sprite: it fills its cell
// Where every mark and the goal bullet sit in their 24 px cell, so that one hides the other.
constexpr double kMarkX = 12, kMarkY = 21, kBadgeRadius = 8.5;

// Colours shared by several pictograms: kSkin for every face, kTunicBlue for the worker and a
// resident, and kHollow for eyes, mouths and the lyre's sound hole.
const TColor kSkin = Rgb(0xE8B48A);
const TColor kTunicBlue = Rgb(0x3F7CB8);
const TColor kAegean = Rgb(0x2F6FA8);
const TColor kGoldDark = Rgb(0x8A5A14);
const TColor kPaleStone = Rgb(0xE8DFCC);
const TColor kStraw = Rgb(0xD9A441);
const TColor kMetal = Rgb(0x9AA3AC);
const TColor kHollow = Rgb(0x2A1E16);

// A round-ended bar from (X1, Y1) to (X2, Y2), Width thick, with a dark outline.
void Bar(cairo_t* Cr, double X1, double Y1, double X2, double Y2, double Width,
         const TColor& Color) {
  // The line is drawn twice because OutlineIn clears the path: first 2.2 px wider in ink, then in
  // Color, leaving a 1.1 px dark rim along each side. The line cap comes from the current cairo
  // state, so a caller wanting round ends sets it first.
  cairo_move_to(Cr, X1, Y1);
  cairo_line_to(Cr, X2, Y2);
  OutlineIn(Cr, Palette::Ink, Width + 2.2);
  cairo_move_to(Cr, X1, Y1);
  cairo_line_to(Cr, X2, Y2);
  OutlineIn(Cr, Color, Width);
}

// An arched opening (door or window) from its bottom-left corner.
void ArchPath(cairo_t* Cr, double Left, double Bottom, double Width, double Height) {
  // Height includes the round top. With Width 5, Height 8.5 and Bottom 29.5, the sides rise to
  // 23.5 and the semicircle peaks at 21. The arc from π to 2π runs over the top because cairo's y
  // axis points down.
  const double Radius = Width / 2;
  cairo_move_to(Cr, Left, Bottom);
  cairo_line_to(Cr, Left, Bottom - Height + Radius);
  cairo_arc(Cr, Left + Radius, Bottom - Height + Radius, Radius, M_PI, 2 * M_PI);
  cairo_line_to(Cr, Left + Width, Bottom);
  cairo_close_path(Cr);
}

// A block seen from the front and a little from above and the right.
void Block(cairo_t* Cr, double X, double Y, double Width, double Height, const TColor& Color) {
  // The faces are drawn top, right side, then front, so the front covers the seams of the other
  // two. The top is lightened to 1.25 × Color and the side darkened to 0.75 × Color.
  constexpr double DepthX = 4, DepthY = 3;
  cairo_move_to(Cr, X, Y);
  cairo_line_to(Cr, X + DepthX, Y - DepthY);
  cairo_line_to(Cr, X + Width + DepthX, Y - DepthY);
  cairo_line_to(Cr, X + Width, Y);
  cairo_close_path(Cr);
  Solid(Cr, Shade(Color, 1.25), 1.1, 0.95);
  cairo_move_to(Cr, X + Width, Y);
  cairo_line_to(Cr, X + Width + DepthX, Y - DepthY);
  cairo_line_to(Cr, X + Width + DepthX, Y + Height - DepthY);
  cairo_line_to(Cr, X + Width, Y + Height);
  cairo_close_path(Cr);
  Solid(Cr, Shade(Color, 0.75), 1.05, 0.9);
  cairo_rectangle(Cr, X, Y, Width, Height);
  Solid(Cr, Color, 1.15, 0.85);
}

// ---- resources ----

void CoinEdge(cairo_t* Cr, double X, double Y) {
  // The lower, darker ellipse, 1.6 px down, is the coin's edge; the face is laid over it.
  Ellipse(Cr, X, Y + 1.6, 7.5, 2.9);
  FillLit(Cr, Shade(Palette::Gold, 0.8), 1.2, 0.7);
  OutlineIn(Cr, kGoldDark, 1.1);
  Ellipse(Cr, X, Y, 7.5, 2.9);
  FillLit(Cr, Palette::Gold, 1.35, 0.8);
  OutlineIn(Cr, kGoldDark, 1.1);
}

// A standing coin before a little stack of coins.
void Coins(cairo_t* Cr) {
  const TColor Gold = Palette::Gold;
  // The coins stack from the bottom up, at 25.5, 22.1, 18.7 and 15.3, so each one covers the top
  // of the one below. The standing coin comes after and overlaps the stack.
  for (int Index = 0; Index < 4; ++Index)
    CoinEdge(Cr, 21.5, 25.5 - Index * 3.4);
  Circle(Cr, 12.5, 16, 10.3);
  FillLit(Cr, Gold, 1.4, 0.7);
  OutlineIn(Cr, kGoldDark, 1.3);
  Circle(Cr, 12.5, 16, 7.2);
  OutlineIn(Cr, Shade(Gold, 0.66), 1.1);
  // A pale arc on the upper-left rim, from 1.05π to 1.55π, serves as a highlight.
  cairo_arc(Cr, 12.5, 16, 8.8, M_PI * 1.05, M_PI * 1.55);
  OutlineIn(Cr, Rgb(0xFFF6D8, 0.9), 1.2);
  // A struck four-pointed sparkle in the middle.
  cairo_move_to(Cr, 12.5, 11);
  // Each curve has both control points near the centre, which pinches the four points into thin
  // rays.
  cairo_curve_to(Cr, 13.2, 15.3, 13.2, 15.3, 17.5, 16);
  cairo_curve_to(Cr, 13.2, 16.7, 13.2, 16.7, 12.5, 21);
  cairo_curve_to(Cr, 11.8, 16.7, 11.8, 16.7, 7.5, 16);
  cairo_curve_to(Cr, 11.8, 15.3, 11.8, 15.3, 12.5, 11);
  cairo_close_path(Cr);
  SetColor(Cr, Shade(Gold, 0.62));
  cairo_fill(Cr);
}

void Log(cairo_t* Cr, double X, double Y) {
  // A log is one thick stroke from its front end (X, Y) back and up by (5, −4), and the round cap
  // rounds its far end. The ink stroke, 2.2 px wider than the wood, makes the rim.
  constexpr double Radius = 5.4, BackX = 5, BackY = -4;
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(Cr, X, Y);
  cairo_line_to(Cr, X + BackX, Y + BackY);
  OutlineIn(Cr, Palette::Ink, 2 * Radius + 2.2);
  cairo_move_to(Cr, X, Y);
  cairo_line_to(Cr, X + BackX, Y + BackY);
  OutlineIn(Cr, Palette::Wood, 2 * Radius);
  // Bark furrows along the log.
  cairo_move_to(Cr, X + 2.5, Y - 4.2);
  cairo_line_to(Cr, X + BackX + 2.5, Y + BackY - 4.2);
  OutlineIn(Cr, Shade(Palette::Wood, 1.35), 1.0);
}

void LogEnd(cairo_t* Cr, double X, double Y) {
  Circle(Cr, X, Y, 5.4);
  Solid(Cr, Rgb(0xE8C088), 1.2, 0.85);
  Circle(Cr, X, Y, 3.2);
  OutlineIn(Cr, Rgb(0xB98A50), 0.9);
  Circle(Cr, X, Y, 1.2);
  OutlineIn(Cr, Rgb(0xB98A50), 0.9);
}

void Logs(cairo_t* Cr) {
  // All three bodies come before any end face, so every cut end lies over the logs; the third log
  // rests on the first two.
  Log(Cr, 8.6, 24.2);
  Log(Cr, 19.6, 24.2);
  Log(Cr, 14.1, 14.8);
  LogEnd(Cr, 8.6, 24.2);
  LogEnd(Cr, 19.6, 24.2);
  LogEnd(Cr, 14.1, 14.8);
}

void StoneBlocks(cairo_t* Cr) {
  // The two lower blocks are drawn first, then the top one straddling them; its bottom edge at
  // 20.5 is their top.
  Block(Cr, 3, 20.5, 11.5, 9, Palette::Stone);
  Block(Cr, 14.5, 20.5, 11.5, 9, Shade(Palette::Stone, 0.95));
  Block(Cr, 8.8, 11.5, 11.5, 9, Shade(Palette::Stone, 1.05));
  // Chisel marks on the top block.
  cairo_move_to(Cr, 11.5, 15);
  cairo_line_to(Cr, 14, 15);
  cairo_move_to(Cr, 15.5, 17.5);
  cairo_line_to(Cr, 18, 17.5);
  OutlineIn(Cr, Palette::StoneDark, 0.9);
}

void Worker(cairo_t* Cr) {
  cairo_move_to(Cr, 4.5, 30);
  cairo_curve_to(Cr, 4.5, 22, 8, 20.5, 15, 20.5);
  cairo_curve_to(Cr, 22, 20.5, 25.5, 22, 25.5, 30);
  cairo_close_path(Cr);
  Solid(Cr, kTunicBlue);
  // The head goes over the body, then the hat's crown, then a brim ellipse over the crown's base.
  Circle(Cr, 15, 15.5, 5.6);
  Solid(Cr, kSkin);
  // A straw hat with a wide brim.
  cairo_move_to(Cr, 10, 11.5);
  cairo_curve_to(Cr, 10, 5, 20, 5, 20, 11.5);
  cairo_close_path(Cr);
  Solid(Cr, kStraw);
  Ellipse(Cr, 15, 11.6, 9, 2.2);
  Solid(Cr, Shade(kStraw, 1.05));
  // The hammer over the shoulder.
  Bar(Cr, 19.5, 29, 24.5, 15.5, 2.2, Palette::Wood);
  cairo_save(Cr);
  cairo_translate(Cr, 25, 14);
  cairo_rotate(Cr, 0.36);
  RoundedRectangle(Cr, -5, -2.3, 10, 4.6, 1);
  cairo_restore(Cr);
  Solid(Cr, kMetal);
}

// ---- happiness, licence, buildings ----

void Face(cairo_t* Cr, const TColor& Color, bool Smiling) {
  Circle(Cr, 16, 16.5, 12.6);
  FillLit(Cr, Color, 1.4, 0.72);
  OutlineIn(Cr, Shade(Color, 0.4), 1.3);
  // Both eyes are added to one path and filled together.
  SetColor(Cr, kHollow);
  Ellipse(Cr, 12, 13.5, 1.7, 2.4);
  Ellipse(Cr, 20, 13.5, 1.7, 2.4);
  cairo_fill(Cr);
  // The smile is the lower arc of a circle on the face's centre. The frown is the upper arc of a
  // circle centred below at 27.5, so its ends droop to about 23.
  if (Smiling)
    cairo_arc(Cr, 16, 16.5, 7, M_PI * 0.18, M_PI * 0.82);
  else
    cairo_arc(Cr, 16, 27.5, 7, M_PI * 1.22, M_PI * 1.78);
  OutlineIn(Cr, kHollow, 2.0);
}

void Scroll(cairo_t* Cr) {
  cairo_rectangle(Cr, 8, 7, 16, 19);
  Solid(Cr, Palette::Parchment, 1.1, 0.85);
  // Four lines of text, the last one shorter, stroked in one call.
  for (int Line = 0; Line < 4; ++Line) {
    cairo_move_to(Cr, 11, 11.5 + Line * 3.3);
    cairo_line_to(Cr, Line == 3 ? 16 : 21, 11.5 + Line * 3.3);
  }
  OutlineIn(Cr, Rgb(0x6A5440), 1.0);
  // Setting round caps before the two Bars gives the rollers rounded ends over the sheet's top and
  // bottom edges.
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  Bar(Cr, 6.5, 6.5, 25.5, 6.5, 4.2, Shade(Palette::Parchment, 0.88));
  Bar(Cr, 6.5, 26.5, 25.5, 26.5, 4.2, Shade(Palette::Parchment, 0.88));
  // The seal with its ribbon.
  cairo_move_to(Cr, 21, 26);
  cairo_line_to(Cr, 19.5, 30.5);
  cairo_line_to(Cr, 21.5, 29.5);
  cairo_line_to(Cr, 23, 30.5);
  cairo_close_path(Cr);
  Solid(Cr, Rgb(0xC0392B));
  Circle(Cr, 22.5, 24, 3.6);
  Solid(Cr, Rgb(0xC0392B), 1.4, 0.7);
}

void House(cairo_t* Cr) {
  // The roof triangle, 25 px wide, overhangs the 18 px wall by 3.5 px on each side; the chevron
  // under its peak is a shadow line.
  cairo_rectangle(Cr, 7, 16, 18, 13.5);
  Solid(Cr, Palette::Whitewash, 1.05, 0.85);
  cairo_move_to(Cr, 3.5, 17.5);
  cairo_line_to(Cr, 16, 5);
  cairo_line_to(Cr, 28.5, 17.5);
  cairo_close_path(Cr);
  Solid(Cr, Palette::Terracotta, 1.3, 0.75);
  cairo_move_to(Cr, 10, 14);
  cairo_line_to(Cr, 16, 8);
  cairo_line_to(Cr, 22, 14);
  OutlineIn(Cr, Palette::RoofShadow, 0.9);
  ArchPath(Cr, 13.5, 29.5, 5, 8.5);
  Solid(Cr, kAegean);
  // Both windows go into one path, so a single Solid fills and rims them.
  cairo_rectangle(Cr, 8.8, 19.5, 3, 3);
  cairo_rectangle(Cr, 20.2, 19.5, 3, 3);
  Solid(Cr, kAegean);
}

// ---- services ----

void Chapel(cairo_t* Cr) {
  // The bell gable rises over the front.
  cairo_move_to(Cr, 10.5, 17);
  cairo_line_to(Cr, 10.5, 9.5);
  cairo_arc(Cr, 16, 9.5, 5.5, M_PI, 2 * M_PI);
  cairo_line_to(Cr, 21.5, 17);
  cairo_close_path(Cr);
  Solid(Cr, Palette::Whitewash, 1.05, 0.85);
  // The belfry opening is filled dark and the bell is drawn into it at scale 0.22. The body, drawn
  // afterwards from 16.5, hides the gable's foot.
  ArchPath(Cr, 13.2, 15, 5.6, 8);
  SetColor(Cr, Rgb(0x4A3A30));
  cairo_fill(Cr);
  Bell(Cr, 16, 11.3, 0.22);
  cairo_rectangle(Cr, 6.5, 16.5, 19, 13);
  Solid(Cr, Palette::Whitewash, 1.05, 0.85);
  cairo_rectangle(Cr, 5.5, 15.5, 21, 2.2);
  Solid(Cr, kPaleStone);
  ArchPath(Cr, 13.5, 29.5, 5, 8.5);
  // The door takes the religion colour, FamilyColor(0), as the temple's pediment does.
  Solid(Cr, FamilyColor(0));
}

void Temple(cairo_t* Cr) {
  // The temple is built from the ground up: two steps, four columns 5.6 apart, the entablature,
  // then the pediment and its coloured tympanum. Each part covers the top of what lies below it.
  cairo_rectangle(Cr, 3, 26.5, 26, 3);
  Solid(Cr, kPaleStone, 1.1, 0.8);
  cairo_rectangle(Cr, 5, 24, 22, 2.5);
  Solid(Cr, kPaleStone, 1.1, 0.8);
  for (int Column = 0; Column < 4; ++Column) {
    cairo_rectangle(Cr, 6.6 + Column * 5.6, 14, 3.2, 10);
    Solid(Cr, Palette::Whitewash, 1.1, 0.75);
  }
  cairo_rectangle(Cr, 4, 11, 24, 3.2);
  Solid(Cr, kPaleStone, 1.1, 0.8);
  cairo_move_to(Cr, 3, 11.2);
  cairo_line_to(Cr, 16, 3.5);
  cairo_line_to(Cr, 29, 11.2);
  cairo_close_path(Cr);
  Solid(Cr, kPaleStone, 1.2, 0.8);
  cairo_move_to(Cr, 8.5, 9.8);
  cairo_line_to(Cr, 16, 5.6);
  cairo_line_to(Cr, 23.5, 9.8);
  cairo_close_path(Cr);
  SetColor(Cr, FamilyColor(0));
  cairo_fill(Cr);
}

void MarketStall(cairo_t* Cr) {
  // The posts come first, then the fruit, then the counter, which starts at 21.5 and hides the
  // fruit's lower halves.
  Bar(Cr, 7, 12, 7, 28, 1.8, Palette::Wood);
  Bar(Cr, 25, 12, 25, 28, 1.8, Palette::Wood);
  // Fruit on the counter.
  const TColor Fruit[] = {Rgb(0xF08A24), Rgb(0x8DBA3A), Rgb(0xF08A24), Rgb(0xC8402E)};
  for (int Index = 0; Index < 4; ++Index) {
    Circle(Cr, 10 + Index * 4, 19.8, 2.3);
    Solid(Cr, Fruit[Index]);
  }
  cairo_rectangle(Cr, 5, 21.5, 22, 8);
  Solid(Cr, Rgb(0xA8703A), 1.25, 0.8);
  cairo_move_to(Cr, 5, 25.5);
  cairo_line_to(Cr, 27, 25.5);
  OutlineIn(Cr, Shade(Palette::Wood, 0.8), 0.9);
  // The striped awning with a scalloped edge.
  cairo_move_to(Cr, 7, 4.5);
  cairo_line_to(Cr, 25, 4.5);
  cairo_line_to(Cr, 28.5, 11);
  for (int Scallop = 5; Scallop >= 0; --Scallop)
    cairo_arc(Cr, 5.6 + Scallop * 4.15 + 2.075, 11, 2.075, 0, M_PI);
  cairo_close_path(Cr);
  // The stripes are clipped to the awning shape; the path that PaintInside keeps is then stroked
  // as the awning's outline.
  PaintInside(Cr, [Cr] {
    for (int Stripe = 0; Stripe < 6; ++Stripe) {
      const double Left = 3 + Stripe * 4.5;
      cairo_move_to(Cr, Left + 1.4, 3);
      cairo_line_to(Cr, Left + 4.5 + 0.9, 3);
      cairo_line_to(Cr, Left + 4.5 - 0.5, 14);
      cairo_line_to(Cr, Left - 1, 14);
      cairo_close_path(Cr);
      SetColor(Cr, Stripe % 2 ? Palette::Whitewash : Palette::Terracotta);
      cairo_fill(Cr);
    }
  });
  Outline(Cr);
}

void MarketHall(cairo_t* Cr) {
  cairo_rectangle(Cr, 4, 13.5, 24, 16);
  Solid(Cr, Palette::Ochre, 1.15, 0.8);
  for (int Arch = 0; Arch < 3; ++Arch) {
    // Each arch is filled dark and outlined at 0.8 px. fill_preserve keeps the path for Outline,
    // which then clears it.
    ArchPath(Cr, 7 + Arch * 7, 29.5, 4.6, 10.5);
    SetColor(Cr, Rgb(0x5A3A24));
    cairo_fill_preserve(Cr);
    Outline(Cr, 0.8);
  }
  cairo_rectangle(Cr, 3, 12.5, 26, 2.5);
  Solid(Cr, kPaleStone);
  cairo_move_to(Cr, 2, 13);
  cairo_line_to(Cr, 7, 6);
  cairo_line_to(Cr, 25, 6);
  cairo_line_to(Cr, 30, 13);
  cairo_close_path(Cr);
  Solid(Cr, Palette::Terracotta, 1.3, 0.75);
  // The tile lines fan out from 4 px apart at the ridge to 4.75 px at the eave, and all are
  // stroked together.
  for (int Tile = 0; Tile < 5; ++Tile) {
    cairo_move_to(Cr, 8 + Tile * 4, 7);
    cairo_line_to(Cr, 6.5 + Tile * 4.75, 12.2);
  }
  OutlineIn(Cr, Palette::RoofShadow, 0.8);
  // A gold coin sign over the middle arch.
  Circle(Cr, 16, 4.5, 3.2);
  Solid(Cr, Palette::Gold, 1.4, 0.7);
}

void Mortar(cairo_t* Cr) {
  // The two leaves stand behind the pestle and bowl, which are drawn later over their stems.
  LeafPath(Cr, 11, 17, 11, 3.6, -2.1);
  Solid(Cr, Rgb(0x5E9F3A), 1.4, 0.7);
  LeafPath(Cr, 13, 17, 10, 3.4, -1.35);
  Solid(Cr, Rgb(0x6FB048), 1.4, 0.7);
  Bar(Cr, 18, 18, 24.5, 5.5, 2.6, Rgb(0xC9B79A));
  cairo_move_to(Cr, 5, 17.5);
  cairo_line_to(Cr, 27, 17.5);
  cairo_curve_to(Cr, 27, 25, 22, 28, 19, 28);
  cairo_line_to(Cr, 20, 30);
  cairo_line_to(Cr, 12, 30);
  cairo_line_to(Cr, 13, 28);
  cairo_curve_to(Cr, 10, 28, 5, 25, 5, 17.5);
  cairo_close_path(Cr);
  Solid(Cr, Palette::Stone, 1.3, 0.7);
  // The bowl's opening is shaded with Light below Dark, 0.9 and 1.1, the reverse of the other
  // calls, so it reads as a hollow. The arena floor in Amphitheatre uses the same trick.
  Ellipse(Cr, 16, 17.5, 11, 2.2);
  Solid(Cr, Shade(Palette::Stone, 0.7), 0.9, 1.1);
}

void Baths(cairo_t* Cr) {
  // The dome comes first: the upper half circle from π to 2π, closed along its base at 17.5. The
  // wall drawn next starts at 17 and covers the dome's lower edge.
  cairo_arc(Cr, 16, 17.5, 8, M_PI, 2 * M_PI);
  cairo_close_path(Cr);
  Solid(Cr, Palette::WaterLight, 1.35, 0.75);
  Circle(Cr, 16, 8.6, 1.4);
  Solid(Cr, Palette::Gold);
  cairo_rectangle(Cr, 5.5, 17, 21, 9);
  Solid(Cr, Palette::Whitewash, 1.05, 0.85);
  for (int Arch = 0; Arch < 3; ++Arch) {
    ArchPath(Cr, 9 + Arch * 5.5, 25, 3, 5.5);
    SetColor(Cr, Rgb(0x4A3A30));
    cairo_fill(Cr);
  }
  // The pool ellipse overlaps the wall's foot; the two short light strokes on it are ripples.
  Ellipse(Cr, 16, 27.5, 13.5, 2.6);
  Solid(Cr, Palette::Water, 1.4, 0.8);
  cairo_move_to(Cr, 9, 27.3);
  cairo_line_to(Cr, 13, 27.3);
  cairo_move_to(Cr, 18, 28.2);
  cairo_line_to(Cr, 23, 28.2);
  OutlineIn(Cr, Palette::WaterLight, 0.9);
}

void Lyre(cairo_t* Cr) {
  cairo_rectangle(Cr, 9, 23, 14, 6.5);
  // The strings go first so the arms, crossbar and sound box drawn after them cover their ends.
  for (int String = 0; String < 4; ++String) {
    cairo_move_to(Cr, 12.5 + String * 2.3, 9.5);
    cairo_line_to(Cr, 12.5 + String * 2.3, 24);
  }
  OutlineIn(Cr, Rgb(0xF4EBDD), 0.8);
  // The two arms mirror each other through Side. Each is stroked 5.4 px in ink, then 3.2 px in
  // gold, leaving a 1.1 px rim.
  for (const double Side : {-1.0, 1.0}) {
    cairo_move_to(Cr, 16 + Side * 4.5, 25);
    cairo_curve_to(Cr, 16 + Side * 11.5, 21, 16 + Side * 4, 12, 16 + Side * 10, 4);
    OutlineIn(Cr, Palette::Ink, 5.4);
    cairo_move_to(Cr, 16 + Side * 4.5, 25);
    cairo_curve_to(Cr, 16 + Side * 11.5, 21, 16 + Side * 4, 12, 16 + Side * 10, 4);
    OutlineIn(Cr, Palette::Gold, 3.2);
  }
  Bar(Cr, 9.2, 9.2, 22.8, 9.2, 2.4, Palette::Wood);
  RoundedRectangle(Cr, 8, 23, 16, 6.8, 2.5);
  Solid(Cr, Rgb(0xA8703A), 1.3, 0.75);
  Circle(Cr, 16, 26.4, 1.6);
  SetColor(Cr, kHollow);
  cairo_fill(Cr);
}

void Amphitheatre(cairo_t* Cr) {
  constexpr double CentreX = 16, Top = 13.5, Depth = 9, RadiusX = 13.5, RadiusY = 7;
  // The outer wall: the ring's lower half carried down by Depth.
  cairo_move_to(Cr, CentreX - RadiusX, Top);
  cairo_line_to(Cr, CentreX - RadiusX, Top + Depth);
  cairo_save(Cr);
  cairo_translate(Cr, CentreX, Top + Depth);
  cairo_scale(Cr, RadiusX, RadiusY);
  cairo_arc_negative(Cr, 0, 0, 1, M_PI, 0);
  cairo_restore(Cr);
  cairo_line_to(Cr, CentreX + RadiusX, Top);
  cairo_close_path(Cr);
  Solid(Cr, Palette::Ochre, 1.2, 0.75);
  for (int Row = 0; Row < 2; ++Row)
    for (int Arch = -3; Arch <= 3; ++Arch) {
      const double X = CentreX + Arch * 3.7;
      // Curve is how far the ring's lower edge lies below Top at X, so each row of arches follows
      // the wall's curve. For Arch = 3, X = 27.1 and Curve = 7 × sqrt(1 − (11.1 / 13.5)²) ≈ 3.98,
      // against 7 at the centre. The row-0 arch bottoms therefore sit at 21.08 and 24.1.
      const double Curve = RadiusY * std::sqrt(1 - std::pow((X - CentreX) / RadiusX, 2));
      ArchPath(Cr, X - 1.1, Top + Curve + 3.6 + Row * 4.5, 2.2, 3.2);
      SetColor(Cr, Rgb(0x5A3A24));
      cairo_fill(Cr);
    }
  // Then come the top of the ring, a tier line inside it, and the sandy arena.
  Ellipse(Cr, CentreX, Top, RadiusX, RadiusY);
  Solid(Cr, Palette::Stone, 1.3, 0.9);
  Ellipse(Cr, CentreX, Top + 0.4, RadiusX - 3, RadiusY - 1.6);
  OutlineIn(Cr, Palette::StoneDark, 0.8);
  Ellipse(Cr, CentreX, Top + 0.8, 6.8, 3.1);
  Solid(Cr, Palette::Sand, 0.95, 1.1);
}

// ---- time, goals, people ----

void Hourglass(cairo_t* Cr) {
  Bar(Cr, 9, 6.5, 9, 26.5, 1.8, Palette::Wood);
  Bar(Cr, 23, 6.5, 23, 26.5, 1.8, Palette::Wood);
  cairo_move_to(Cr, 10.8, 6.5);
  cairo_curve_to(Cr, 10.8, 12.5, 15, 14, 15, 16.5);
  cairo_curve_to(Cr, 15, 19, 10.8, 20.5, 10.8, 26.5);
  cairo_line_to(Cr, 21.2, 26.5);
  cairo_curve_to(Cr, 21.2, 20.5, 17, 19, 17, 16.5);
  cairo_curve_to(Cr, 17, 14, 21.2, 12.5, 21.2, 6.5);
  cairo_close_path(Cr);
  Solid(Cr, Rgb(0xD6EEF6), 1.1, 0.9);
  const TColor SandColor = Rgb(0xE8B458);
  cairo_move_to(Cr, 12.6, 11.5);
  cairo_line_to(Cr, 19.4, 11.5);
  cairo_curve_to(Cr, 18.5, 13.5, 16.5, 14, 16, 15.5);
  cairo_curve_to(Cr, 15.5, 14, 13.5, 13.5, 12.6, 11.5);
  cairo_close_path(Cr);
  cairo_move_to(Cr, 11.5, 26);
  cairo_curve_to(Cr, 12.5, 22, 15, 21, 16, 20.5);
  cairo_curve_to(Cr, 17, 21, 19.5, 22, 20.5, 26);
  cairo_close_path(Cr);
  // FillLit keeps the path for a following stroke, so both sand heaps are dropped with
  // cairo_new_path before the falling stream is added.
  FillLit(Cr, SandColor, 1.2, 0.8);
  cairo_new_path(Cr);
  cairo_move_to(Cr, 16, 15.5);
  cairo_line_to(Cr, 16, 21);
  OutlineIn(Cr, SandColor, 0.9);
  // The caps go last, over the glass and the post ends.
  RoundedRectangle(Cr, 6, 3.5, 20, 3.5, 1.2);
  Solid(Cr, Rgb(0xA8703A), 1.3, 0.75);
  RoundedRectangle(Cr, 6, 26, 20, 3.5, 1.2);
  Solid(Cr, Rgb(0xA8703A), 1.3, 0.75);
}

void Flag(cairo_t* Cr) {
  // The flag is drawn as base stone, pole, waving cloth, emblem, then the finial on the pole's
  // top.
  Ellipse(Cr, 9, 29, 5, 1.6);
  Solid(Cr, Palette::Stone);
  Bar(Cr, 9, 5, 9, 29, 2, Palette::Wood);
  cairo_move_to(Cr, 10, 5);
  cairo_curve_to(Cr, 15, 2.5, 21, 8, 28, 5.5);
  cairo_line_to(Cr, 28, 17.5);
  cairo_curve_to(Cr, 21, 20, 15, 14.5, 10, 17);
  cairo_close_path(Cr);
  Solid(Cr, Rgb(0xD0483A), 1.35, 0.75);
  Circle(Cr, 18.5, 11.4, 3);
  Solid(Cr, Palette::Gold, 1.3, 0.8);
  Circle(Cr, 9, 4, 1.9);
  Solid(Cr, Palette::Gold);
}

void Star(cairo_t* Cr) {
  constexpr double CentreX = 16, CentreY = 16.9, Outer = 14.5, Inner = 6.6;
  // Point places vertex Index at π/5 steps from straight up, so Index 10 lands where Index 0 is.
  auto Point = [&](int Index, double Radius) {
    const double Angle = -M_PI / 2 + Index * M_PI / 5;
    return std::pair{CentreX + Radius * std::cos(Angle), CentreY + Radius * std::sin(Angle)};
  };
  // This first outline, 2.2 px wide, is the outer rim. The facets then cover its inner half, and
  // the 1.1 px outline drawn last restores a crisp edge.
  for (int Index = 0; Index < 10; ++Index) {
    cairo_line_to(Cr, Point(Index, Index % 2 ? Inner : Outer).first,
                  Point(Index, Index % 2 ? Inner : Outer).second);
  }
  cairo_close_path(Cr);
  OutlineIn(Cr, kGoldDark, 2.2);
  // Bevelled facets: each half-arm is lit by how much it faces the upper left.
  for (int Index = 0; Index < 10; ++Index) {
    // Each arm is split in two. An even Index pairs tip Index with notch Index + 1; an odd Index
    // pairs notch Index with tip Index + 1. Index 9 thus pairs notch 9 with tip 10, the top point.
    const auto Tip = Point(Index % 2 ? Index + 1 : Index, Outer);
    const auto Notch = Point(Index % 2 ? Index : Index + 1, Inner);
    const double MidX = (Tip.first + Notch.first) / 2 - CentreX;
    const double MidY = (Tip.second + Notch.second) / 2 - CentreY;
    // Facing is the cosine between the facet's mid-direction and the light from the upper left,
    // (−0.6, −0.8) with y pointing down. For the top arm's left half, mid ≈ (−1.94, −9.92) gives
    // Facing ≈ 0.90 and a shade of 1 + 0.45 × 0.90 ≈ 1.41. Shades always stay within 0.7 to 1.45.
    const double Facing = (-MidX * 0.6 - MidY * 0.8) / std::hypot(MidX, MidY);
    cairo_move_to(Cr, CentreX, CentreY);
    cairo_line_to(Cr, Tip.first, Tip.second);
    cairo_line_to(Cr, Notch.first, Notch.second);
    cairo_close_path(Cr);
    SetColor(Cr, Shade(Palette::Gold, Facing > 0 ? 1 + 0.45 * Facing : 1 + 0.3 * Facing));
    // A 0.5 px stroke in the same colour makes neighbouring facets overlap, so no light seam shows
    // between them.
    cairo_fill_preserve(Cr);
    cairo_set_line_width(Cr, 0.5);
    cairo_stroke(Cr);
  }
  for (int Index = 0; Index < 10; ++Index)
    cairo_line_to(Cr, Point(Index, Index % 2 ? Inner : Outer).first,
                  Point(Index, Index % 2 ? Inner : Outer).second);
  cairo_close_path(Cr);
  OutlineIn(Cr, kGoldDark, 1.1);
}

void Trophy(cairo_t* Cr) {
  const TColor Gold = Palette::Gold;
  // The handles go first so the cup drawn after covers their inner ends. Each is stroked dark at
  // 4.4 px, then gold at 2.2 px, for a 1.1 px rim.
  for (const double Side : {-1.0, 1.0}) {
    cairo_move_to(Cr, 16 + Side * 8.5, 6.5);
    cairo_curve_to(Cr, 16 + Side * 15, 5.5, 16 + Side * 15, 15, 16 + Side * 6.5, 15.5);
    OutlineIn(Cr, kGoldDark, 4.4);
    cairo_move_to(Cr, 16 + Side * 8.5, 6.5);
    cairo_curve_to(Cr, 16 + Side * 15, 5.5, 16 + Side * 15, 15, 16 + Side * 6.5, 15.5);
    OutlineIn(Cr, Gold, 2.2);
  }
  // The stem and foot come first, then the bowl over the stem's top, the darker mouth ellipse, a
  // pale highlight, and the plinth with its plaque.
  cairo_move_to(Cr, 14.3, 18);
  cairo_line_to(Cr, 17.7, 18);
  cairo_line_to(Cr, 18.2, 23);
  cairo_line_to(Cr, 21.5, 25);
  cairo_line_to(Cr, 10.5, 25);
  cairo_line_to(Cr, 13.8, 23);
  cairo_close_path(Cr);
  FillLit(Cr, Gold, 1.3, 0.7);
  OutlineIn(Cr, kGoldDark, 1.1);
  cairo_move_to(Cr, 6.5, 3.5);
  cairo_line_to(Cr, 25.5, 3.5);
  cairo_curve_to(Cr, 25.5, 13, 21.5, 19, 16, 19);
  cairo_curve_to(Cr, 10.5, 19, 6.5, 13, 6.5, 3.5);
  cairo_close_path(Cr);
  FillLit(Cr, Gold, 1.45, 0.68);
  OutlineIn(Cr, kGoldDark, 1.2);
  Ellipse(Cr, 16, 3.9, 9.2, 1.5);
  SetColor(Cr, Shade(Gold, 0.72));
  cairo_fill(Cr);
  cairo_move_to(Cr, 10, 6.5);
  cairo_curve_to(Cr, 10.2, 11, 11.5, 14, 13.5, 15.5);
  OutlineIn(Cr, Rgb(0xFFF6D8, 0.85), 1.4);
  RoundedRectangle(Cr, 8.5, 25, 15, 4.8, 1);
  Solid(Cr, Rgb(0x6B4226), 1.4, 0.8);
  cairo_rectangle(Cr, 13, 26.4, 6, 2);
  SetColor(Cr, Gold);
  cairo_fill(Cr);
}

void Person(cairo_t* Cr, double X, double HeadY, double Radius, const TColor& Tunic,
            const TColor& Hair) {
  // The shoulders are 3.3 × Radius wide, and the body reaches the cell bottom at 29.5 whatever
  // HeadY is.
  cairo_move_to(Cr, X - Radius * 1.65, 29.5);
  cairo_curve_to(Cr, X - Radius * 1.65, HeadY + Radius * 1.5, X - Radius * 0.9,
                 HeadY + Radius * 1.25, X, HeadY + Radius * 1.25);
  cairo_curve_to(Cr, X + Radius * 0.9, HeadY + Radius * 1.25, X + Radius * 1.65,
                 HeadY + Radius * 1.5, X + Radius * 1.65, 29.5);
  cairo_close_path(Cr);
  Solid(Cr, Tunic);
  Circle(Cr, X, HeadY, Radius);
  Solid(Cr, kSkin);
  // The hair is the top of the head's circle, from 0.95π to 2.05π, closed by a curve back across
  // the forehead.
  cairo_arc(Cr, X, HeadY, Radius, M_PI * 0.95, M_PI * 2.05);
  cairo_curve_to(Cr, X + Radius * 0.5, HeadY - Radius * 0.35, X - Radius * 0.5,
                 HeadY - Radius * 0.35, X - Radius, HeadY + Radius * 0.1);
  cairo_close_path(Cr);
  Solid(Cr, Hair, 1.3, 0.8);
}

void Residents(cairo_t* Cr) {
  // The farther resident, higher and smaller, comes first so the nearer one overlaps.
  Person(Cr, 20.5, 10, 4.6, Palette::Terracotta, Rgb(0x4A3020));
  Person(Cr, 11.5, 14, 5, kTunicBlue, Rgb(0x2E2018));
}

// ---- the overlay marks ----

void Badge(cairo_t* Cr, const TColor& Color) {
  // Radius 8 plus the 1.2 px rim reaches down to y 29.6 in the 32 px cell.
  Circle(Cr, kMarkX, kMarkY, kBadgeRadius - 0.5);
  FillLit(Cr, Color, 1.35, 0.75);
  OutlineIn(Cr, Shade(Color, 0.4), 1.2);
}

void WhiteStroke(cairo_t* Cr) {
  IconKit::StrokeLine(Cr, Rgb(0xFFFFFF), 2.6);
}

void EnoughMark(cairo_t* Cr) {
  Badge(Cr, Rgb(0x3FA34D));
  cairo_move_to(Cr, kMarkX - 4.2, kMarkY + 0.2);
  cairo_line_to(Cr, kMarkX - 1.2, kMarkY + 3.3);
  cairo_line_to(Cr, kMarkX + 4.3, kMarkY - 3.3);
  WhiteStroke(Cr);
}

void NotEnoughMark(cairo_t* Cr) {
  Badge(Cr, Rgb(0xD2402E));
  // Both strokes of the cross are sub-paths of one path, drawn by a single call.
  cairo_move_to(Cr, kMarkX - 3.3, kMarkY - 3.3);
  cairo_line_to(Cr, kMarkX + 3.3, kMarkY + 3.3);
  cairo_move_to(Cr, kMarkX + 3.3, kMarkY - 3.3);
  cairo_line_to(Cr, kMarkX - 3.3, kMarkY + 3.3);
  WhiteStroke(Cr);
}

void MissingMark(cairo_t* Cr) {
  Badge(Cr, Rgb(0xE8A317));
  // The bar is stroked first; the dot below it is filled, not stroked.
  cairo_move_to(Cr, kMarkX, kMarkY - 4.6);
  cairo_line_to(Cr, kMarkX, kMarkY + 0.8);
  WhiteStroke(Cr);
  Circle(Cr, kMarkX, kMarkY + 4.3, 1.5);
  SetColor(Cr, Rgb(0xFFFFFF));
  cairo_fill(Cr);
}

void GoalBullet(cairo_t* Cr) {
  // The ring is drawn twice because OutlineIn clears the path: 3.8 px in ink, then 1.8 px light,
  // leaving a 1 px dark rim on each side.
  Circle(Cr, kMarkX, kMarkY, 4.6);
  OutlineIn(Cr, Palette::Ink, 3.8);
  Circle(Cr, kMarkX, kMarkY, 4.6);
  OutlineIn(Cr, Rgb(0xF6E7B8), 1.8);
}

struct TPictogramArt {
  // The cell width, kPictogramWidth or kMarkWidth; Pictogram scales only the full-size cells.
  int Width;
  // Paints in the cell's design coordinates, before any scaling that Pictogram applies.
  std::function<void(cairo_t*)> Draw;
};

const std::map<int, TPictogramArt>& PictogramArt() {
  // Built once on first use. HasPictogram and Pictogram both read it, so adding an entry here is
  // what makes a code drawn. Their count and find leave the map unchanged for codes not listed.
  static const std::map<int, TPictogramArt> Art = {
      {Glyph::Money, {kPictogramWidth, Coins}},
      {Glyph::Wood, {kPictogramWidth, Logs}},
      {Glyph::Stone, {kPictogramWidth, StoneBlocks}},
      {Glyph::Workers, {kPictogramWidth, Worker}},
      {Glyph::MarkEnough, {kMarkWidth, EnoughMark}},
      {Glyph::MarkNotEnough, {kMarkWidth, NotEnoughMark}},
      {Glyph::MarkMissingService, {kMarkWidth, MissingMark}},
      {Glyph::Happy, {kPictogramWidth, [](cairo_t* Cr) { Face(Cr, Rgb(0xB5D43E), true); }}},
      {Glyph::Unhappy, {kPictogramWidth, [](cairo_t* Cr) { Face(Cr, Rgb(0xE0623F), false); }}},
      {Glyph::License, {kPictogramWidth, Scroll}},
      {Glyph::House, {kPictogramWidth, House}},
      {Glyph::Service(1), {kPictogramWidth, Chapel}},
      {Glyph::Service(2), {kPictogramWidth, MarketStall}},
      {Glyph::Service(3), {kPictogramWidth, Mortar}},
      {Glyph::Service(4), {kPictogramWidth, Lyre}},
      {Glyph::Service(5), {kPictogramWidth, Temple}},
      {Glyph::Service(6), {kPictogramWidth, MarketHall}},
      {Glyph::Service(7), {kPictogramWidth, Baths}},
      {Glyph::Service(8), {kPictogramWidth, Amphitheatre}},
      {Glyph::Clock, {kPictogramWidth, Hourglass}},
      {Glyph::Goals, {kPictogramWidth, Flag}},
      {Glyph::Star, {kPictogramWidth, Star}},
      {Glyph::Trophy, {kPictogramWidth, Trophy}},
      {Glyph::Residents, {kPictogramWidth, Residents}},
      {Glyph::Religion, {kPictogramWidth, [](cairo_t* Cr) { Bell(Cr, 16, 17, 1.0); }}},
      {Glyph::Commerce, {kPictogramWidth, [](cairo_t* Cr) { Amphora(Cr, 16, 16.5, 1.05); }}},
      {Glyph::Healthcare, {kPictogramWidth, [](cairo_t* Cr) { HerbSprig(Cr, 16, 16.5, 1.0); }}},
      {Glyph::Culture, {kPictogramWidth, [](cairo_t* Cr) { TheatreMasks(Cr, 16, 16.5, 1.05); }}},
      {Glyph::GoalBullet, {kMarkWidth, GoalBullet}},
  };
  return Art;
}

}  // namespace

bool HasPictogram(int Code) {
  return PictogramArt().count(Code) != 0;
}

TPicture Pictogram(int Code) {
  const auto Found = PictogramArt().find(Code);
  // Codes without art become empty kEmptyWidth cells.
  if (Found == PictogramArt().end()) return EmptyCell(kEmptyWidth);
  TCanvas Canvas(Found->second.Width, kCellHeight);
  // The big pictograms are drawn a touch smaller than their design grid so that the rim
  // under them stays inside the cell; the marks keep their exact spot.
  if (Found->second.Width == kPictogramWidth && Code != kStarCode) {
    // Maps a design point (x, y) to (16 + 0.96(x − 16), 16 + 0.96(y − 16.5)). The ink shrinks
    // about the centre and moves up half a pixel: y 30 lands at 28.96 and y 3 at 3.04.
    cairo_translate(Canvas.Cr(), 16, 16);
    cairo_scale(Canvas.Cr(), 0.96, 0.96);
    cairo_translate(Canvas.Cr(), -16, -16.5);
  }
  Found->second.Draw(Canvas.Cr());
  TPicture Picture = Canvas.Picture();
  AddHalo(Picture, 0.45);
  return Picture;
}

}  // namespace Assets::Fonts
