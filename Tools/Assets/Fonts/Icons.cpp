// Icons.cpp -- the pictures only the icon font has: the bold arrows of the round arrow
// buttons and the upgrade marks shown on a pane (codes in Glyphs.h): Roman numerals
// on terracotta shields for the house upgrades, medallions in the service family colours for the
// service upgrades.
#include <cmath>
#include <vector>

#include "Fonts.h"

namespace Assets::Fonts {

namespace {

using namespace Draw;

// Also the mirror width in Arrow: flipping about x = kArrowWidth / 2 keeps the right-pointing
// arrow inside the same 32 px cell, with its tip at 29.5 instead of 2.5.
constexpr int kArrowWidth = 32;
// Each mark but the last loses kTracking 4 px, so five marks need 4 × 26 + 30 = 134 px.
constexpr int kUpgradeWidth = 30;  // advance 26: five marks in a row stay within 134 px
// The centre that every shield, medallion, rosette and numeral is laid around; x is the middle of
// the 30 px cell, 15.
constexpr double kUpgradeX = kUpgradeWidth / 2.0, kUpgradeY = 16.5;
// House marks are the first HouseUpgradeMarks upgrade codes, and the service marks run from there
// to UpgradeMarkCount. DrawIcon tells them apart only by comparing with kLastHouseMark, so the
// codes must keep this order.
constexpr int kFirstHouseMark = Glyph::UpgradeMark(1);
constexpr int kLastHouseMark = Glyph::UpgradeMark(Glyph::HouseUpgradeMarks);
constexpr int kFirstServiceMark = Glyph::UpgradeMark(Glyph::HouseUpgradeMarks + 1);
constexpr int kLastServiceMark = Glyph::UpgradeMark(Glyph::UpgradeMarkCount);

const TColor kNumeral = Rgb(0xFBEFC8);
const TColor kCream = Rgb(0xF7EEDC);

// A bold arrow pointing left, or right when Right.
void Arrow(cairo_t* Cr, bool Right) {
  // The path is built under the mirror, and cairo keeps it in device coordinates after the
  // restore. FillLit below therefore shades it in the unmirrored space.
  cairo_save(Cr);
  if (Right) {
    cairo_translate(Cr, kArrowWidth, 0);
    cairo_scale(Cr, -1, 1);
  }
  cairo_move_to(Cr, 2.5, 16.5);
  cairo_line_to(Cr, 15.5, 3.5);
  cairo_line_to(Cr, 15.5, 10.5);
  cairo_line_to(Cr, 29, 10.5);
  cairo_line_to(Cr, 29, 22.5);
  cairo_line_to(Cr, 15.5, 22.5);
  cairo_line_to(Cr, 15.5, 29.5);
  cairo_close_path(Cr);
  cairo_restore(Cr);
  // Lit from the upper left whichever way it points.
  FillLit(Cr, Palette::Whitewash, 1.1, 0.78);
  OutlineIn(Cr, Palette::Ink, 1.6);
}

// ---- house upgrades: Roman numerals on shields ----

void Shield(cairo_t* Cr) {
  // The outer shield is 20 px wide around kUpgradeX, running from a flat top at 5.5 down to a
  // point at 28.5. It is filled and rimmed first so the inlay and the numeral lie on it.
  cairo_move_to(Cr, kUpgradeX - 10, 5.5);
  cairo_line_to(Cr, kUpgradeX + 10, 5.5);
  cairo_curve_to(Cr, kUpgradeX + 10, 17, kUpgradeX + 8, 24, kUpgradeX, 28.5);
  cairo_curve_to(Cr, kUpgradeX - 8, 24, kUpgradeX - 10, 17, kUpgradeX - 10, 5.5);
  cairo_close_path(Cr);
  FillLit(Cr, Palette::Terracotta, 1.3, 0.7);
  OutlineIn(Cr, Rgb(0x5A2414), 1.3);
  // An inner outline about 2 px inside the rim, stroked in gold as an inlaid border and never
  // filled.
  cairo_move_to(Cr, kUpgradeX - 7.8, 7.6);
  cairo_line_to(Cr, kUpgradeX + 7.8, 7.6);
  cairo_curve_to(Cr, kUpgradeX + 7.8, 16.5, kUpgradeX + 6.3, 22, kUpgradeX, 25.8);
  cairo_curve_to(Cr, kUpgradeX - 6.3, 22, kUpgradeX - 7.8, 16.5, kUpgradeX - 7.8, 7.6);
  cairo_close_path(Cr);
  OutlineIn(Cr, Palette::Gold, 1.0);
}

// The letters of a Roman numeral 1..5: 'I' is a bar, 'V' a wedge.
std::vector<char> RomanLetters(int Number) {
  // Any number outside 1..4, including 0 or anything above 5, falls to the default and gives a
  // single V.
  switch (Number) {
    case 1:
      return {'I'};
    case 2:
      return {'I', 'I'};
    case 3:
      return {'I', 'I', 'I'};
    case 4:
      return {'I', 'V'};
    default:
      return {'V'};
  }
}

// Only builds the numeral's path, centred on kUpgradeX; a stroke consumes it, so HouseMark calls
// this once per stroke. Total is the letter widths plus one Gap between each pair: for IV, −1.8 +
// (2.2 + 1.8) + (7.4 + 1.8) = 11.4, so the first letter starts at 15 − 5.7 = 9.3.
void NumeralPath(cairo_t* Cr, int Number, double Top, double Bottom) {
  constexpr double BarWidth = 2.2, WedgeWidth = 7.4, Gap = 1.8, Serif = 1.3;
  const std::vector<char> Letters = RomanLetters(Number);
  double Total = -Gap;
  for (const char Letter : Letters)
    Total += (Letter == 'I' ? BarWidth : WedgeWidth) + Gap;
  double X = kUpgradeX - Total / 2;
  for (const char Letter : Letters) {
    if (Letter == 'I') {
      const double Middle = X + BarWidth / 2;
      cairo_move_to(Cr, Middle, Top);
      cairo_line_to(Cr, Middle, Bottom);
      // Carved serifs at both ends.
      cairo_move_to(Cr, Middle - Serif, Top);
      cairo_line_to(Cr, Middle + Serif, Top);
      cairo_move_to(Cr, Middle - Serif, Bottom);
      cairo_line_to(Cr, Middle + Serif, Bottom);
      X += BarWidth + Gap;
    } else {
      // The V's arms start 0.8 px inside the wedge and meet at its bottom middle; only its two top
      // ends get serifs.
      cairo_move_to(Cr, X + 0.8, Top);
      cairo_line_to(Cr, X + WedgeWidth / 2, Bottom);
      cairo_line_to(Cr, X + WedgeWidth - 0.8, Top);
      cairo_move_to(Cr, X + 0.8 - Serif, Top);
      cairo_line_to(Cr, X + 0.8 + Serif, Top);
      cairo_move_to(Cr, X + WedgeWidth - 0.8 - Serif, Top);
      cairo_line_to(Cr, X + WedgeWidth - 0.8 + Serif, Top);
      X += WedgeWidth + Gap;
    }
  }
}

void HouseMark(cairo_t* Cr, int Number) {
  Shield(Cr);
  constexpr double Top = 10.5, Bottom = 20.5;
  // Butt caps and mitred joins keep the serif ends square and the V's point sharp.
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER);
  // Stroked twice: first a 3.6 px translucent dark stroke, then a 2.0 px light one on the same
  // path. This leaves a 0.8 px dark edge on each side, so the letters look carved.
  NumeralPath(Cr, Number, Top, Bottom);
  SetColor(Cr, Rgb(0x3A1A0E, 0.8));
  cairo_set_line_width(Cr, 3.6);
  cairo_stroke(Cr);
  NumeralPath(Cr, Number, Top, Bottom);
  SetColor(Cr, kNumeral);
  cairo_set_line_width(Cr, 2.0);
  cairo_stroke(Cr);
}

// ---- service upgrades: medallions, a rosette for the second step ----

void FamilySymbol(cairo_t* Cr, int Family, double Scale) {
  // Families follow FamilyColor's order: religion, commerce, healthcare, culture. Any other value
  // draws the masks.
  switch (Family) {
    case 0:
      Bell(Cr, kUpgradeX, kUpgradeY + 0.3, Scale);
      break;
    case 1:
      Amphora(Cr, kUpgradeX, kUpgradeY, Scale);
      break;
    case 2:
      HerbSprig(Cr, kUpgradeX, kUpgradeY, Scale);
      break;
    default:
      TheatreMasks(Cr, kUpgradeX, kUpgradeY, Scale);
      break;
  }
}

void Rosette(cairo_t* Cr, double Outer, double Inner, int Points) {
  // The 2 × Points vertices alternate between the Outer and Inner radius, π / Points apart,
  // starting straight up. With no current point, the first cairo_line_to acts as a move_to.
  for (int Index = 0; Index < 2 * Points; ++Index) {
    const double Angle = -M_PI / 2 + Index * M_PI / Points;
    const double Radius = Index % 2 ? Inner : Outer;
    cairo_line_to(Cr, kUpgradeX + Radius * std::cos(Angle), kUpgradeY + Radius * std::sin(Angle));
  }
  cairo_close_path(Cr);
}

void ServiceMark(cairo_t* Cr, int Family, bool Grand) {
  const TColor Color = FamilyColor(Family);
  // A grand mark adds a gold rosette behind the disc and shrinks the disc from 11 to 9.8, so the
  // rosette's points, 10.4 to 13.2 out, show around it. The cream centre and the symbol shrink
  // along with it.
  if (Grand) {
    Rosette(Cr, 13.2, 10.4, 10);
    FillLit(Cr, Palette::Gold, 1.35, 0.7);
    OutlineIn(Cr, Rgb(0x6A4410), 1.1);
  }
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, kUpgradeX, kUpgradeY, Grand ? 9.8 : 11, 0, 2 * M_PI);
  FillLit(Cr, Color, 1.35, 0.7);
  OutlineIn(Cr, Shade(Color, 0.35), 1.2);
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, kUpgradeX, kUpgradeY, Grand ? 7 : 7.8, 0, 2 * M_PI);
  FillLit(Cr, kCream, 1.05, 0.85);
  OutlineIn(Cr, Shade(Color, 0.5), 0.9);
  FamilySymbol(Cr, Family, Grand ? 0.48 : 0.54);
}

void DrawIcon(cairo_t* Cr, int Code) {
  if (Code == Glyph::ArrowLeft || Code == Glyph::ArrowRight) {
    Arrow(Cr, Code == Glyph::ArrowRight);
  } else if (Code <= kLastHouseMark) {
    HouseMark(Cr, Code - kFirstHouseMark + 1);
  } else {
    // Steps 0..3 are the plain marks in family order and 4..7 the grand ones; Step 5, for example,
    // gives family 1 with the rosette. Any code reaching this branch is taken as a service mark,
    // so callers go through HasIconPicture first.
    const int Step = Code - kFirstServiceMark;
    ServiceMark(Cr, Step % 4, Step >= 4);
  }
}

}  // namespace

bool HasIconPicture(int Code) {
  // The upgrade marks form one contiguous range of codes: the house marks, then the service marks.
  return Code == Glyph::ArrowLeft || Code == Glyph::ArrowRight ||
         (Code >= kFirstHouseMark && Code <= kLastServiceMark);
}

TPicture IconPicture(int Code) {
  // Codes without a picture become empty cells of kEmptyWidth rather than failing.
  if (!HasIconPicture(Code)) return EmptyCell(kEmptyWidth);
  const bool IsArrow = Code == Glyph::ArrowLeft || Code == Glyph::ArrowRight;
  TCanvas Canvas(IsArrow ? kArrowWidth : kUpgradeWidth, kCellHeight);
  DrawIcon(Canvas.Cr(), Code);
  TPicture Picture = Canvas.Picture();
  // The halo is added to the finished picture at 0.45, the same strength Pictogram uses.
  AddHalo(Picture, 0.45);
  return Picture;
}

}  // namespace Assets::Fonts
