// Iso.cpp -- the isometric kit the pane pictures are drawn with (see Iso.h).
#include "Kit/Iso.h"

#include <algorithm>
#include <cmath>

namespace Assets::Iso {

namespace {

// True proportions: a pane side is 178.2 units long on the ground (252 / sqrt 2) and the view
// looks down at 30 degrees, so a height of h units on screen is h / cos 30 tall.
constexpr double kSideLength = 178.19;
// Factor that turns a screen height into a true height. TrueProportions multiplies map Z by it,
// ShadowOf uses it to find how far a point slides along the sun, and the arch code divides by it
// so true widths become screen rises.
constexpr double kHeightStretch = 1.0 / 0.8660254;
// Towards the sun (upper left of the screen, high) and towards the viewer, in true proportions.
constexpr TVec kTowardsSun{-0.5, -0.08, 0.86};
// Used only by FacesViewer. A face is drawn when its outward normal, in true proportions, has a
// positive dot product with this vector.
constexpr TVec kTowardsViewer{1.0, -1.0, 0.8165};
// Shadows are drawn into the mask at full strength; the blur radius in pixels, the tint and the
// opacity below decide how they finally look when RenderFrame composites the mask.
constexpr int kShadowBlurRadius = 3;
const TColor kShadowTint = Rgb(0x2A1E2E);
constexpr double kShadowOpacity = 0.34;

double Dot(const TVec& A, const TVec& B) {
  return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
double Length(const TVec& A) {
  return std::sqrt(Dot(A, A));
}
TVec Minus(const TVec& A, const TVec& B) {
  return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

// Map X and Y count pane sides, while Z is already in screen units. Scaling both brings them to
// one true unit, so normals, lengths and lighting come out at their real angles. Example: map
// (0.5, 0, 10) becomes (89.1, 0, 11.5).
TVec TrueProportions(const TVec& Map) {
  return {Map.X * kSideLength, Map.Y * kSideLength, Map.Z * kHeightStretch};
}

// The plain mean of the points. Count is clamped to 1, so an empty list returns the default TVec
// instead of dividing by zero.
TVec Centroid(const std::vector<TVec>& Points) {
  TVec Sum;
  for (const TVec& Point : Points)
    Sum = {Sum.X + Point.X, Sum.Y + Point.Y, Sum.Z + Point.Z};
  const double Count = std::max<double>(1.0, static_cast<double>(Points.size()));
  return {Sum.X / Count, Sum.Y / Count, Sum.Z / Count};
}

// The z component of the cross product of O→A and O→B. Its sign tells which way the path turns at
// A, and zero means the three points are collinear.
double Cross(const TPoint& O, const TPoint& A, const TPoint& B) {
  return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}

// Monotone-chain hull. It sorts by X then Y, builds the lower chain left to right and the upper
// chain right to left, and pops any point that does not make a strict turn. Collinear points are
// therefore dropped. With fewer than three points the input comes back unchanged, unsorted.
std::vector<TPoint> ConvexHull(std::vector<TPoint> Points) {
  if (Points.size() < 3) return Points;
  std::sort(Points.begin(), Points.end(), [](const TPoint& A, const TPoint& B) {
    return A.X < B.X || (A.X == B.X && A.Y < B.Y);
  });
  // Twice the input size leaves room for both chains, because points are only overwritten after
  // Count has been lowered.
  std::vector<TPoint> Hull(Points.size() * 2);
  std::size_t Count = 0;
  for (const TPoint& Point : Points) {
    while (Count >= 2 && Cross(Hull[Count - 2], Hull[Count - 1], Point) <= 0)
      --Count;
    Hull[Count++] = Point;
  }
  // The upper chain may pop only its own points. LowerCount keeps the last lower point, which is
  // the rightmost point and where the upper chain starts, from being removed.
  const std::size_t LowerCount = Count + 1;
  // Skips the rightmost point, which is already the last entry of the lower chain.
  for (auto Point = Points.rbegin() + 1; Point != Points.rend(); ++Point) {
    while (Count >= LowerCount && Cross(Hull[Count - 2], Hull[Count - 1], *Point) <= 0)
      --Count;
    Hull[Count++] = *Point;
  }
  // The upper chain ends by pushing the leftmost point again, so the last entry is dropped to
  // leave each hull corner once.
  Hull.resize(Count - 1);
  return Hull;
}

// An empty list draws nothing. Otherwise it fills a closed polygon with the current source and
// consumes the path.
void FillPoints(cairo_t* Cr, const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  cairo_move_to(Cr, Points[0].X, Points[0].Y);
  for (std::size_t Index = 1; Index < Points.size(); ++Index)
    cairo_line_to(Cr, Points[Index].X, Points[Index].Y);
  cairo_close_path(Cr);
  cairo_fill(Cr);
}

// Strokes in the fill colour at half brightness and consumes the path. Callers fill with
// cairo_fill_preserve first so the same path gets both fill and outline. Widths are in design
// units, because every context is scaled by kPixelsPerUnit.
void StrokeOutline(cairo_t* Cr, const TColor& Fill, double Width = 0.55) {
  SetColor(Cr, Shade(Fill, 0.5));
  cairo_set_line_width(Cr, Width);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(Cr);
}

// Fills the current path with the colour, a little lighter at the top than at the bottom.
void FillSoftly(cairo_t* Cr, const TColor& Color) {
  // The gradient spans the path's fill extents. The tiny 0.001 keeps the end stop below the start
  // even when the path has no height.
  double X0, Y0, X1, Y1;
  cairo_fill_extents(Cr, &X0, &Y0, &X1, &Y1);
  SetVerticalGradient(Cr, Y0, Shade(Color, 1.05), Y1 + 0.001, Shade(Color, 0.95));
  // The path is kept, so Draw can still clip to it for detail or stroke its outline.
  cairo_fill_preserve(Cr);
}

}  // namespace

// Not clamped: T outside 0..1 extrapolates beyond the two ends.
TVec Lerp(const TVec& From, const TVec& To, double T) {
  return {From.X + (To.X - From.X) * T, From.Y + (To.Y - From.Y) * T, From.Z + (To.Z - From.Z) * T};
}

// --- the view ------------------------------------------------------------------------------

TVec TIso::ToMap(const TVec& Local) const {
  // Quarter turns about the vertical axis, one for each look. `& 3` folds any integer, negative
  // ones included, onto the four turns. Example: look 1 sends local (1, 0, z) to map (0, -1, z). Z
  // never changes, so heights and level tests do not depend on the look.
  switch (LookIndex & 3) {
    case 1:
      return {Local.Y, -Local.X, Local.Z};
    case 2:
      return {-Local.X, -Local.Y, Local.Z};
    case 3:
      return {-Local.Y, Local.X, Local.Z};
    default:
      return Local;
  }
}

// Map X+Y runs to the right and X−Y runs down the screen, each scaled by half the diamond. Z is
// subtracted as it stands, which is why heights are kept in screen units. Example: map (0.5, 0.5,
// 0) lands at (kCentreX + kHalfWidth, kCentreY), the diamond's right corner.
TPoint TIso::Screen(const TVec& Local) const {
  const TVec Map = ToMap(Local);
  return {kCentreX + (Map.X + Map.Y) * kHalfWidth,
          kCentreY + (Map.X - Map.Y) * kHalfHeight - Map.Z};
}

// Slides the point along the sun direction down to the ground, then projects it at Z = 0. Along is
// the true height divided by the sun's Z, converted back to pane sides. Example: Z = 10 gives
// Along ≈ 11.55 / 0.86 / 178.19 ≈ 0.075, which moves the point by +0.038 in X and +0.006 in Y,
// away from the sun.
TPoint TIso::ShadowOf(const TVec& Local) const {
  const TVec Map = ToMap(Local);
  const double Along = Map.Z * kHeightStretch / kTowardsSun.Z / kSideLength;
  const double X = Map.X - kTowardsSun.X * Along, Y = Map.Y - kTowardsSun.Y * Along;
  return {kCentreX + (X + Y) * kHalfWidth, kCentreY + (X - Y) * kHalfHeight};
}

// X−Y is how far down the screen a point sits, so a larger value is nearer the viewer. TDrawList
// sorts ascending on it to paint from back to front.
double TIso::Depth(const TVec& Local) const {
  const TVec Map = ToMap(Local);
  return Map.X - Map.Y;
}

// Newell's sum over the edges, taken in true proportions. The result is not normalised: its length
// grows with the face's area, and its sign follows the winding, which Draw corrects afterwards.
TVec TIso::Normal(const std::vector<TVec>& Local) const {
  TVec Sum;
  for (std::size_t Index = 0; Index < Local.size(); ++Index) {
    const TVec A = TrueProportions(ToMap(Local[Index]));
    // The modulo wraps the last vertex back to the first, closing the polygon.
    const TVec B = TrueProportions(ToMap(Local[(Index + 1) % Local.size()]));
    Sum.X += (A.Y - B.Y) * (A.Z + B.Z);
    Sum.Y += (A.Z - B.Z) * (A.X + B.X);
    Sum.Z += (A.X - B.X) * (A.Y + B.Y);
  }
  return Sum;
}

bool TIso::FacesViewer(const TVec& MapNormal) const {
  // The small threshold treats faces seen exactly edge-on as hidden.
  return Dot(MapNormal, kTowardsViewer) > 1e-9;
}

// Faces turned towards the sun range from 0.84 up to 1.10, and faces turned away drop more
// steeply, down to 0.52. Example: a cosine of 0.5 gives 0.97 and a cosine of −0.5 gives 0.68. A
// zero normal, from a degenerate face, gets neutral brightness 1.
double TIso::Brightness(const TVec& MapNormal) const {
  const double Size = Length(MapNormal);
  if (Size <= 0) return 1.0;
  const double Lit = Dot(MapNormal, kTowardsSun) / (Size * Length(kTowardsSun));
  return Lit >= 0 ? 0.84 + 0.26 * Lit : 0.84 + 0.32 * Lit;
}

// Builds a closed path through the projected points without drawing it, so the caller decides
// whether to fill, clip or stroke.
void TIso::Polygon(cairo_t* Cr, const std::vector<TVec>& Local) const {
  for (std::size_t Index = 0; Index < Local.size(); ++Index) {
    const TPoint Point = Screen(Local[Index]);
    if (Index == 0)
      cairo_move_to(Cr, Point.X, Point.Y);
    else
      cairo_line_to(Cr, Point.X, Point.Y);
  }
  cairo_close_path(Cr);
}

void TIso::MoveTo(cairo_t* Cr, const TVec& Local) const {
  const TPoint Point = Screen(Local);
  cairo_move_to(Cr, Point.X, Point.Y);
}

void TIso::LineTo(cairo_t* Cr, const TVec& Local) const {
  const TPoint Point = Screen(Local);
  cairo_line_to(Cr, Point.X, Point.Y);
}

// --- solids --------------------------------------------------------------------------------

TSolid Hexahedron(const std::array<TVec, 8>& C, const TColor& Wall, const TColor& Top) {
  // The corners come as a bottom ring C0–C3 and a top ring C4–C7, each top corner above the bottom
  // corner with the same index. The bottom takes the wall colour and the top takes Top. The
  // winding of each face does not matter, because Draw flips normals outward.
  TSolid Solid;
  Solid.Faces.push_back({{C[0], C[1], C[2], C[3]}, Wall, nullptr});
  Solid.Faces.push_back({{C[4], C[5], C[6], C[7]}, Top, nullptr});
  for (int Index = 0; Index < 4; ++Index) {
    const int Next = (Index + 1) % 4;
    // Side i joins bottom edge i→i+1 to the top edge above it.
    Solid.Faces.push_back({{C[Index], C[Next], C[Next + 4], C[Index + 4]}, Wall, nullptr});
  }
  return Solid;
}

// The eight corners of an axis-aligned box, in the ring order Hexahedron expects.
TSolid Box(const TVec& Min, const TVec& Max, const TColor& Wall, const TColor& Top) {
  return Hexahedron(
      {TVec{Min.X, Min.Y, Min.Z}, TVec{Max.X, Min.Y, Min.Z}, TVec{Max.X, Max.Y, Min.Z},
       TVec{Min.X, Max.Y, Min.Z}, TVec{Min.X, Min.Y, Max.Z}, TVec{Max.X, Min.Y, Max.Z},
       TVec{Max.X, Max.Y, Max.Z}, TVec{Min.X, Max.Y, Max.Z}},
      Wall, Top);
}

// Min.Z is the eave height and Max.Z the ridge height. The slopes are pushed out by Overhang past
// the walls on both sides, and their lower edge drops by Drop so the slope stays straight: Drop =
// rise × overhang / half span. Example: eave 40, ridge 60, half span 0.1 and overhang 0.018 give
// Drop = 3.6, so the eaves sit at 36.4. The solid has two slopes, two gable triangles and an
// underside face.
TSolid GableRoof(const TVec& Min, const TVec& Max, bool RidgeAlongX, double Overhang,
                 const TColor& Roof, const TColor& Gable) {
  const double Eave = Min.Z, Ridge = Max.Z;
  TSolid Solid;
  if (RidgeAlongX) {
    const double Y0 = Min.Y - Overhang, Y1 = Max.Y + Overhang, YM = (Min.Y + Max.Y) / 2;
    // The max keeps a zero-width roof from dividing by zero.
    const double Drop = (Ridge - Eave) * Overhang / std::max(1e-6, YM - Min.Y);
    const TVec A0{Min.X, Y0, Eave - Drop}, A1{Max.X, Y0, Eave - Drop};
    const TVec B0{Min.X, Y1, Eave - Drop}, B1{Max.X, Y1, Eave - Drop};
    const TVec R0{Min.X, YM, Ridge}, R1{Max.X, YM, Ridge};
    Solid.Faces.push_back({{A0, A1, R1, R0}, Roof, nullptr});
    Solid.Faces.push_back({{B1, B0, R0, R1}, Roof, nullptr});
    Solid.Faces.push_back({{A1, B1, R1}, Gable, nullptr});
    Solid.Faces.push_back({{B0, A0, R0}, Gable, nullptr});
    Solid.Faces.push_back({{A0, B0, B1, A1}, Gable, nullptr});
  } else {
    // The same roof turned a quarter, with the ridge along Y and the overhang in X.
    const double X0 = Min.X - Overhang, X1 = Max.X + Overhang, XM = (Min.X + Max.X) / 2;
    const double Drop = (Ridge - Eave) * Overhang / std::max(1e-6, XM - Min.X);
    const TVec A0{X1, Min.Y, Eave - Drop}, A1{X1, Max.Y, Eave - Drop};
    const TVec B0{X0, Min.Y, Eave - Drop}, B1{X0, Max.Y, Eave - Drop};
    const TVec R0{XM, Min.Y, Ridge}, R1{XM, Max.Y, Ridge};
    Solid.Faces.push_back({{A0, A1, R1, R0}, Roof, nullptr});
    Solid.Faces.push_back({{B1, B0, R0, R1}, Roof, nullptr});
    Solid.Faces.push_back({{A1, B1, R1}, Gable, nullptr});
    Solid.Faces.push_back({{B0, A0, R0}, Gable, nullptr});
    Solid.Faces.push_back({{A0, B0, B1, A1}, Gable, nullptr});
  }
  return Solid;
}

// The overhang runs all round. Inset is half the shorter side, so every hip rises at the same
// pitch, and the ridge runs along the longer side. The wall line lies Overhang inside the eave
// ring, so the rise is spread over Inset − Overhang. Example: rise 20, overhang 0.018 and Inset
// 0.118 give Drop = 3.6.
TSolid HipRoof(const TVec& Min, const TVec& Max, double Overhang, const TColor& Roof) {
  const double X0 = Min.X - Overhang, X1 = Max.X + Overhang;
  const double Y0 = Min.Y - Overhang, Y1 = Max.Y + Overhang;
  const double HalfX = (X1 - X0) / 2, HalfY = (Y1 - Y0) / 2;
  const double Inset = std::min(HalfX, HalfY);
  const double Drop = (Max.Z - Min.Z) * Overhang / std::max(1e-6, Inset - Overhang);
  const double Z = Min.Z - Drop;
  const TVec C0{X0, Y0, Z}, C1{X1, Y0, Z}, C2{X1, Y1, Z}, C3{X0, Y1, Z};
  // The ridge runs along the longer side; a square roof meets in one point.
  TVec R0, R1;
  // When the sides are equal, R0 and R1 fall on the same point and the two trapezoids become
  // triangles with a repeated corner. Newell's normal still handles them.
  if (HalfX >= HalfY) {
    R0 = {X0 + Inset, Y0 + HalfY, Max.Z};
    R1 = {X1 - Inset, Y0 + HalfY, Max.Z};
    TSolid Solid;
    Solid.Faces.push_back({{C0, C1, R1, R0}, Roof, nullptr});
    Solid.Faces.push_back({{C1, C2, R1}, Roof, nullptr});
    Solid.Faces.push_back({{C2, C3, R0, R1}, Roof, nullptr});
    Solid.Faces.push_back({{C3, C0, R0}, Roof, nullptr});
    Solid.Faces.push_back({{C0, C3, C2, C1}, Roof, nullptr});
    return Solid;
  }
  // The Y side is longer, so the ridge runs along Y and the triangular hips face ±Y.
  R0 = {X0 + HalfX, Y0 + Inset, Max.Z};
  R1 = {X0 + HalfX, Y1 - Inset, Max.Z};
  TSolid Solid;
  Solid.Faces.push_back({{C1, C2, R1, R0}, Roof, nullptr});
  Solid.Faces.push_back({{C2, C3, R1}, Roof, nullptr});
  Solid.Faces.push_back({{C3, C0, R0, R1}, Roof, nullptr});
  Solid.Faces.push_back({{C0, C1, R0}, Roof, nullptr});
  Solid.Faces.push_back({{C0, C3, C2, C1}, Roof, nullptr});
  return Solid;
}

// A single slope 1.5 units thick. HighAtPlusX puts the top at Max.Z on the +X end. Side colours
// the edges and the underside, and Roof colours the sloping top.
TSolid ShedRoof(const TVec& Min, const TVec& Max, bool HighAtPlusX, const TColor& Roof,
                const TColor& Side) {
  const double Thick = 1.5;
  const double ZAtMinX = HighAtPlusX ? Min.Z : Max.Z, ZAtMaxX = HighAtPlusX ? Max.Z : Min.Z;
  TSolid Solid =
      Hexahedron({TVec{Min.X, Min.Y, ZAtMinX - Thick}, TVec{Max.X, Min.Y, ZAtMaxX - Thick},
                  TVec{Max.X, Max.Y, ZAtMaxX - Thick}, TVec{Min.X, Max.Y, ZAtMinX - Thick},
                  TVec{Min.X, Min.Y, ZAtMinX}, TVec{Max.X, Min.Y, ZAtMaxX},
                  TVec{Max.X, Max.Y, ZAtMaxX}, TVec{Min.X, Max.Y, ZAtMinX}},
                 Side, Roof);
  return Solid;
}

// The face must start with its eave edge P0→P1. For a quad, P3 is the top corner above P0 and P2
// the one above P1. For a triangle, P2 is the apex, so every tile line meets there. The sloped
// faces from GableRoof and HipRoof follow this order.
void RoofTiles(const TIso& Iso, const TFace& Face, const TColor& Lit) {
  const std::vector<TVec>& P = Face.Points;
  if (P.size() < 3) return;
  cairo_t* Cr = Iso.Cr();
  const TVec EaveA = P[0], EaveB = P[1];
  const TVec TopA = P.size() >= 4 ? P[3] : P[2], TopB = P[2];
  const double EaveLength = Length(TrueProportions(Minus(EaveB, EaveA)));
  // About one barrel every 7 true units along the eave, with at least 2. Rows+1 lines are drawn at
  // S = (k + 0.5)/(Rows + 1). Example: an eave 35 long gives Rows 5 and six lines, the first at S
  // ≈ 0.083.
  const int Rows = std::max(2, static_cast<int>(EaveLength / 7.0));
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  // Barrel tiles run down the slope: a lit ridge and a shaded trough per row.
  for (int Row = 0; Row <= Rows; ++Row) {
    const double S = (Row + 0.5) / (Rows + 1.0);
    const TVec Bottom = Lerp(EaveA, EaveB, S);
    const TVec Top = Lerp(TopA, TopB, S);
    Iso.MoveTo(Cr, Bottom);
    Iso.LineTo(Cr, Top);
    SetColor(Cr, Shade(Lit, 0.78));
    cairo_set_line_width(Cr, 1.1);
    cairo_stroke(Cr);
    // Shifts the lit ridge sideways by 18% of the spacing between barrels, so each dark trough
    // gets a highlight beside it.
    const TVec Offset{(EaveB.X - EaveA.X) * 0.18 / (Rows + 1.0),
                      (EaveB.Y - EaveA.Y) * 0.18 / (Rows + 1.0), 0};
    Iso.MoveTo(Cr, {Bottom.X + Offset.X, Bottom.Y + Offset.Y, Bottom.Z});
    Iso.LineTo(Cr, {Top.X + Offset.X, Top.Y + Offset.Y, Top.Z});
    SetColor(Cr, Shade(Lit, 1.12));
    cairo_set_line_width(Cr, 0.6);
    cairo_stroke(Cr);
  }
  // Courses across the slope.
  const double SlopeLength =
      Length(TrueProportions(Minus(Lerp(TopA, TopB, 0.5), Lerp(EaveA, EaveB, 0.5))));
  // About one course every 7.5 true units up the slope, measured between edge midpoints. The lines
  // sit at T = k/Courses strictly between eave and top. Example: a slope 30 long gives 4 and lines
  // at 0.25, 0.5 and 0.75.
  const int Courses = std::max(2, static_cast<int>(SlopeLength / 7.5));
  for (int Course = 1; Course < Courses; ++Course) {
    const double T = static_cast<double>(Course) / Courses;
    Iso.MoveTo(Cr, Lerp(EaveA, TopA, T));
    Iso.LineTo(Cr, Lerp(EaveB, TopB, T));
    SetColor(Cr, Shade(Lit, 0.82));
    cairo_set_line_width(Cr, 0.45);
    cairo_stroke(Cr);
  }
}

// Works only on quads, and skips walls under 4 units tall. Bed joints run every 5 units from 5
// above the bottom up to 1 below the top. Vertical joints every 11 true units hang down from each
// bed line, shifted half a step on alternate courses to give a running bond. Example: a wall 20
// tall and 110 wide gets lines at 5, 10 and 15, with joints every 0.1 of its width.
void StoneCourses(const TIso& Iso, const TFace& Face, const TColor& Lit) {
  const std::vector<TVec>& P = Face.Points;
  if (P.size() != 4) return;
  cairo_t* Cr = Iso.Cr();
  double ZMin = P[0].Z, ZMax = P[0].Z;
  for (const TVec& Point : P) {
    ZMin = std::min(ZMin, Point.Z);
    ZMax = std::max(ZMax, Point.Z);
  }
  if (ZMax - ZMin < 4) return;
  // Bottom edge from the two lowest points, in face order.
  const TVec A = P[0].Z <= ZMin + 1e-6 ? P[0] : P[3];
  const TVec B = P[1].Z <= ZMin + 1e-6 ? P[1] : P[2];
  // A and B differ only horizontally, so this is the true length of the wall.
  const double Width = Length(TrueProportions(Minus(B, A)));
  SetColor(Cr, Shade(Lit, 0.86));
  cairo_set_line_width(Cr, 0.4);
  int Course = 0;
  for (double Z = ZMin + 5; Z < ZMax - 1; Z += 5, ++Course) {
    Iso.MoveTo(Cr, {A.X, A.Y, Z});
    Iso.LineTo(Cr, {B.X, B.Y, Z});
    const double Step = 11.0 / std::max(1.0, Width);
    for (double S = (Course % 2) * Step / 2; S < 1; S += Step) {
      const TVec Joint = Lerp(A, B, S);
      Iso.MoveTo(Cr, {Joint.X, Joint.Y, Z - 5});
      Iso.LineTo(Cr, {Joint.X, Joint.Y, Z});
    }
  }
  // Everything is collected into one path and stroked once.
  cairo_stroke(Cr);
}

// Works on a copy and returns it. Only Detail is set on matching faces, and other faces keep
// whatever they had.
TSolid WithDetail(TSolid Solid,
                  const std::function<void(const TIso&, const TFace&, const TColor&)>& Detail,
                  bool SlopedOnly) {
  for (TFace& Face : Solid.Faces) {
    // The face's normal tells walls (level normal), slopes and flat tops apart.
    TVec Normal;
    const std::vector<TVec>& P = Face.Points;
    // Newell's normal on local points. Turning about the vertical axis never changes Z, so the
    // wall, slope and flat tests give the same answer for every look.
    for (std::size_t Index = 0; Index < P.size(); ++Index) {
      const TVec A = TrueProportions(P[Index]), B = TrueProportions(P[(Index + 1) % P.size()]);
      Normal.X += (A.Y - B.Y) * (A.Z + B.Z);
      Normal.Y += (A.Z - B.Z) * (A.X + B.X);
      Normal.Z += (A.X - B.X) * (A.Y + B.Y);
    }
    const double Size = Length(Normal);
    // Degenerate faces with zero area are never tagged.
    if (Size <= 0) continue;
    const double Upright = std::abs(Normal.Z) / Size;
    const bool Vertical = Upright<1e-6, Level = Upright> 1 - 1e-6;
    // With SlopedOnly, only faces that are neither upright nor level are tagged, as roof tiles
    // need. Otherwise only upright walls are tagged.
    if (SlopedOnly ? (!Vertical && !Level) : Vertical) Face.Detail = Detail;
  }
  return Solid;
}

// Draws a convex solid with back faces culled. Each normal is flipped to point away from the
// solid's centre, so faces may wind either way. The faces are not sorted among themselves, which
// relies on the visible faces of a convex solid never overlapping.
void Draw(const TIso& Iso, const TSolid& Solid, bool Outlined) {
  std::vector<TVec> All;
  for (const TFace& Face : Solid.Faces)
    All.insert(All.end(), Face.Points.begin(), Face.Points.end());
  // The centre averages every face's vertices, so shared corners count several times. It is only
  // used to tell outside from inside.
  const TVec Middle = TrueProportions(Iso.ToMap(Centroid(All)));
  cairo_t* Cr = Iso.Cr();
  for (const TFace& Face : Solid.Faces) {
    if (Face.Points.size() < 3) continue;
    TVec Normal = Iso.Normal(Face.Points);
    const TVec Outward = Minus(TrueProportions(Iso.ToMap(Centroid(Face.Points))), Middle);
    if (Dot(Normal, Outward) < 0) Normal = {-Normal.X, -Normal.Y, -Normal.Z};
    if (!Iso.FacesViewer(Normal)) continue;
    const TColor Lit = Shade(Face.Color, Iso.Brightness(Normal));
    Iso.Polygon(Cr, Face.Points);
    FillSoftly(Cr, Lit);
    // Detail runs clipped to the face, between save and restore. The restore drops the clip and
    // any line settings Detail changed. The polygon is then rebuilt, because the clip step cleared
    // the path the outline needs.
    if (Face.Detail) {
      cairo_save(Cr);
      cairo_clip_preserve(Cr);
      cairo_new_path(Cr);
      Face.Detail(Iso, Face, Lit);
      cairo_restore(Cr);
      Iso.Polygon(Cr, Face.Points);
    }
    // Without an outline, the kept path is discarded so it cannot leak into the next face.
    if (Outlined)
      StrokeOutline(Cr, Lit);
    else
      cairo_new_path(Cr);
  }
}

// Projects every vertex to the ground and fills their hull into the shadow mask at full alpha. For
// a convex solid, this hull is exactly the shadow's outline. Overlapping shadows saturate in the
// mask instead of getting darker, because the final darkness is set when the mask is composited.
void CastShadow(const TIso& Iso, const TSolid& Solid) {
  std::vector<TPoint> Points;
  for (const TFace& Face : Solid.Faces)
    for (const TVec& Point : Face.Points)
      Points.push_back(Iso.ShadowOf(Point));
  cairo_set_source_rgba(Iso.Shadow(), 0, 0, 0, 1);
  FillPoints(Iso.Shadow(), ConvexHull(std::move(Points)));
}

void ContactShadow(const TIso& Iso, const TVec& Min, const TVec& Max, double Spread) {
  cairo_set_source_rgba(Iso.Shadow(), 0, 0, 0, 0.55);
  Iso.Polygon(Iso.Shadow(), {{Min.X - Spread, Min.Y - Spread, 0},
                             {Max.X + Spread, Min.Y - Spread, 0},
                             {Max.X + Spread, Max.Y + Spread, 0},
                             {Min.X - Spread, Max.Y + Spread, 0}});
  cairo_fill(Iso.Shadow());
}

// --- marks on walls ------------------------------------------------------------------------

TWall Side(const TVec& Min, const TVec& Max, int Index) {
  switch (Index & 3) {
    case 0:
      return {{Max.X, Min.Y, 0}, {Max.X, Max.Y, 0}};
    case 1:
      return {{Max.X, Max.Y, 0}, {Min.X, Max.Y, 0}};
    case 2:
      return {{Min.X, Max.Y, 0}, {Min.X, Min.Y, 0}};
    default:
      return {{Min.X, Min.Y, 0}, {Max.X, Min.Y, 0}};
  }
}

namespace {

// A→B turned a quarter clockwise in the map plane, (dx, dy) → (dy, −dx). This points outward for
// the counterclockwise edges Side returns. Its length equals the wall's length in pane sides.
TVec WallNormal(const TWall& Wall) {
  return {Wall.B.Y - Wall.A.Y, -(Wall.B.X - Wall.A.X), 0};
}

double WallLength(const TWall& Wall) {
  return std::hypot(Wall.B.X - Wall.A.X, Wall.B.Y - Wall.A.Y);
}

// Each pair is a position S along the wall and an absolute height Z, which turns flat outlines
// into paths that lie on the wall.
void WallPolygon(const TIso& Iso, const TWall& Wall,
                 const std::vector<std::pair<double, double>>& SZ) {
  std::vector<TVec> Points;
  for (const auto& [S, Z] : SZ)
    Points.push_back(OnWall(Wall, S, Z));
  Iso.Polygon(Iso.Cr(), Points);
}

// The wall's brightness from its outward normal. Only its direction matters, because Brightness
// normalises.
double WallLight(const TIso& Iso, const TWall& Wall) {
  return Iso.Brightness(TrueProportions(Iso.ToMap(WallNormal(Wall))));
}

}  // namespace

bool Visible(const TIso& Iso, const TWall& Wall) {
  return Iso.FacesViewer(TrueProportions(Iso.ToMap(WallNormal(Wall))));
}

// S runs from A at 0 to B at 1 and is not clamped. Z replaces the wall's own height, so heights
// are absolute. The point is nudged 0.002 pane sides outward along the unit normal, and the max
// guards a wall of zero length.
TVec OnWall(const TWall& Wall, double S, double Z) {
  TVec Point = Lerp(Wall.A, Wall.B, S);
  // Marks sit a hair in front of the wall so they never sink into it.
  const TVec Normal = WallNormal(Wall);
  const double Size = std::max(1e-9, std::hypot(Normal.X, Normal.Y));
  Point.X += Normal.X / Size * 0.002;
  Point.Y += Normal.Y / Size * 0.002;
  Point.Z = Z;
  return Point;
}

void WallRect(const TIso& Iso, const TWall& Wall, double S0, double S1, double Z0, double Z1,
              const TColor& Color) {
  // Marks on walls facing away are skipped entirely.
  if (!Visible(Iso, Wall)) return;
  WallPolygon(Iso, Wall, {{S0, Z0}, {S1, Z0}, {S1, Z1}, {S0, Z1}});
  SetColor(Iso.Cr(), Shade(Color, WallLight(Iso, Wall)));
  cairo_fill(Iso.Cr());
}

// Width is in pane sides and is turned into a fraction of the wall. Example: width 0.032 on a wall
// 0.2 long gives Half = 0.08. Order of drawing: a dark framed pane, shutters from 1.1 to 2
// half-widths on each side, then a light sill 1.3 half-widths wide and 1.2 units tall just under
// Z0. Every colour is shaded by the wall's light.
void Window(const TIso& Iso, const TWall& Wall, double S, double Width, double Z0, double Z1,
            const TColor& Shutters) {
  if (!Visible(Iso, Wall)) return;
  const double Half = Width / 2 / std::max(1e-6, WallLength(Wall));
  cairo_t* Cr = Iso.Cr();
  const double Light = WallLight(Iso, Wall);
  WallPolygon(Iso, Wall, {{S - Half, Z0}, {S + Half, Z0}, {S + Half, Z1}, {S - Half, Z1}});
  SetColor(Cr, Shade(Rgb(0x3B3230), Light));
  cairo_fill_preserve(Cr);
  StrokeOutline(Cr, Shade(Rgb(0x6B5B4B), Light), 0.45);
  // Shutters folded open on both sides.
  for (double Sign : {-1.0, 1.0}) {
    const double Inner = S + Sign * Half * 1.1, Outer = S + Sign * Half * 2.0;
    WallPolygon(Iso, Wall, {{Inner, Z0}, {Outer, Z0}, {Outer, Z1}, {Inner, Z1}});
    SetColor(Cr, Shade(Shutters, Light));
    cairo_fill_preserve(Cr);
    StrokeOutline(Cr, Shade(Shutters, Light), 0.4);
  }
  WallPolygon(Iso, Wall,
              {{S - Half * 1.3, Z0 - 1.2},
               {S + Half * 1.3, Z0 - 1.2},
               {S + Half * 1.3, Z0},
               {S - Half * 1.3, Z0}});
  SetColor(Cr, Shade(Rgb(0xFFF8EC), Light));
  cairo_fill(Cr);
}

// The leaf starts at height 0, because OnWall heights are absolute. Without an arch, one step
// gives angles 0 and π, so the outline is a rectangle. With an arch, Rise is half the true width
// turned into screen height, which makes the top a true semicircle. Example: width 0.055 gives
// 4.90 true units, or 4.24 on screen. Ten steps trace the arch from right to left.
void Door(const TIso& Iso, const TWall& Wall, double S, double Width, double Height,
          const TColor& Leaf, bool Arched) {
  if (!Visible(Iso, Wall)) return;
  const double Half = Width / 2 / std::max(1e-6, WallLength(Wall));
  const double Light = WallLight(Iso, Wall);
  std::vector<std::pair<double, double>> Outline{{S - Half, 0}, {S + Half, 0}};
  const double Rise = Arched ? Width * kSideLength * 0.5 / kHeightStretch : 0;
  const int Steps = Arched ? 10 : 1;
  for (int Step = 0; Step <= Steps; ++Step) {
    const double Angle = kPi * Step / Steps;
    Outline.push_back({S + Half * std::cos(Angle), Height - Rise + Rise * std::sin(Angle)});
  }
  WallPolygon(Iso, Wall, Outline);
  SetColor(Iso.Cr(), Shade(Leaf, Light));
  cairo_fill_preserve(Iso.Cr());
  StrokeOutline(Iso.Cr(), Shade(Leaf, Light), 0.5);
  // Planks of the leaf.
  cairo_t* Cr = Iso.Cr();
  // Two plank lines at a third of the half width each side of the centre. They stop 0.6 of the
  // rise below the top, so they stay inside an arched head.
  for (double T : {-0.33, 0.33}) {
    Iso.MoveTo(Cr, OnWall(Wall, S + Half * T, 0.5));
    Iso.LineTo(Cr, OnWall(Wall, S + Half * T, Height - Rise * 0.6));
  }
  SetColor(Cr, Shade(Leaf, Light * 0.75));
  cairo_set_line_width(Cr, 0.35);
  cairo_stroke(Cr);
}

// Always arched, with twelve steps, and filled in the given colour without the wall's light.
void ArchOpening(const TIso& Iso, const TWall& Wall, double S, double Width, double Height,
                 const TColor& Color) {
  if (!Visible(Iso, Wall)) return;
  const double Half = Width / 2 / std::max(1e-6, WallLength(Wall));
  const double Rise = Width * kSideLength * 0.5 / kHeightStretch;
  std::vector<std::pair<double, double>> Outline{{S - Half, 0}, {S + Half, 0}};
  for (int Step = 0; Step <= 12; ++Step) {
    const double Angle = kPi * Step / 12;
    Outline.push_back({S + Half * std::cos(Angle), Height - Rise + Rise * std::sin(Angle)});
  }
  WallPolygon(Iso, Wall, Outline);
  SetColor(Iso.Cr(), Color);
  cairo_fill_preserve(Iso.Cr());
  StrokeOutline(Iso.Cr(), Color, 0.5);
}

// Starts at (S, Z) and steps down 3 units at a time until Length is covered. Each step wanders
// sideways by up to 0.02 pane sides. Example: Length 10 gives steps at 0, 3, 6 and 9, so four
// segments ending 12 units lower. Each segment draws once from Random, so the shape depends on the
// generator's state.
void Crack(const TIso& Iso, const TWall& Wall, double S, double Z, double Length, TRandom& Random) {
  if (!Visible(Iso, Wall)) return;
  cairo_t* Cr = Iso.Cr();
  const double Step = 0.02 / std::max(1e-6, WallLength(Wall));
  Iso.MoveTo(Cr, OnWall(Wall, S, Z));
  for (double Done = 0; Done < Length; Done += 3) {
    S += Random.Range(-1, 1) * Step;
    Z -= 3;
    Iso.LineTo(Cr, OnWall(Wall, S, Z));
  }
  cairo_set_source_rgba(Cr, 0.25, 0.18, 0.12, 0.75);
  cairo_set_line_width(Cr, 0.5);
  cairo_stroke(Cr);
}

// --- round things --------------------------------------------------------------------------

namespace {

// The path of an upright cylinder's side seen from the view: from Top down to the front half of
// its base ellipse (half axes W and H) around Foot.
void UprightCylinder(cairo_t* Cr, const TPoint& Foot, double W, double H, double Top) {
  // Works in screen units.
  cairo_move_to(Cr, Foot.X - W, Top);
  cairo_line_to(Cr, Foot.X - W, Foot.Y);
  cairo_save(Cr);
  cairo_translate(Cr, Foot.X, Foot.Y);
  cairo_scale(Cr, W, H);
  // Runs the arc with angles decreasing from π to 0, which passes π/2, the lowest point on screen,
  // so only the front half of the base is traced. The scale applies only while the arc is added,
  // so the later stroke width is not squashed.
  cairo_arc_negative(Cr, 0, 0, 1, kPi, 0);
  cairo_restore(Cr);
  cairo_line_to(Cr, Foot.X + W, Top);
  cairo_close_path(Cr);
}

}  // namespace

// W is Radius times kSideLength and the base ellipse is half as tall as wide. The horizontal
// gradient runs from the base colour to a highlight at 30% and then to dark on the right. Over it
// go three faint flutes, a capital slab 1.45 W wide and 2.2 tall above the top, and a plinth 1.3 W
// wide and 1.4 tall above the foot.
void Column(const TIso& Iso, const TVec& Base, double Height, double Radius, const TColor& Color) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double W = Radius * kSideLength, H = W * 0.5;
  const double Top = Foot.Y - Height;
  cairo_pattern_t* Round = cairo_pattern_create_linear(Foot.X - W, 0, Foot.X + W, 0);
  const TColor Lit = Shade(Color, 1.12), Dark = Shade(Color, 0.68);
  cairo_pattern_add_color_stop_rgb(Round, 0, Color.R, Color.G, Color.B);
  cairo_pattern_add_color_stop_rgb(Round, 0.3, Lit.R, Lit.G, Lit.B);
  cairo_pattern_add_color_stop_rgb(Round, 1, Dark.R, Dark.G, Dark.B);
  UprightCylinder(Cr, Foot, W, H, Top);
  cairo_set_source(Cr, Round);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Round);
  StrokeOutline(Cr, Color, 0.45);
  // Flutes, then the capital and the plinth as flat slabs.
  cairo_set_source_rgba(Cr, 0, 0, 0, 0.12);
  cairo_set_line_width(Cr, 0.35);
  for (double T : {-0.45, 0.1, 0.55}) {
    cairo_move_to(Cr, Foot.X + W * T, Top + 2);
    cairo_line_to(Cr, Foot.X + W * T, Foot.Y - 1);
  }
  cairo_stroke(Cr);
  for (const auto& [Y, Grow, Thick] : {std::tuple{Top, 1.45, 2.2}, std::tuple{Foot.Y, 1.3, 1.4}}) {
    const double GW = W * Grow;
    cairo_rectangle(Cr, Foot.X - GW, Y - Thick, GW * 2, Thick);
    SetColor(Cr, Shade(Color, 1.04));
    cairo_fill_preserve(Cr);
    StrokeOutline(Cr, Color, 0.4);
  }
}

// The outline is the front half of the base ellipse, angles 0 to π lying below the centre,
// followed by an upper half ellipse whose vertical radius is Height. Both halves meet at (−W, 0),
// so the path is continuous. A radial gradient centred up and to the left lights it. The outer
// save and restore also undo the translation and the pattern source.
void Dome(const TIso& Iso, const TVec& Centre, double Radius, double Height, const TColor& Color) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Middle = Iso.Screen(Centre);
  const double W = Radius * kSideLength, H = W * 0.5;
  cairo_save(Cr);
  cairo_translate(Cr, Middle.X, Middle.Y);
  cairo_save(Cr);
  cairo_scale(Cr, W, H);
  cairo_arc(Cr, 0, 0, 1, 0, kPi);
  cairo_restore(Cr);
  cairo_save(Cr);
  cairo_scale(Cr, W, Height);
  cairo_arc(Cr, 0, 0, 1, kPi, 2 * kPi);
  cairo_restore(Cr);
  cairo_close_path(Cr);
  cairo_pattern_t* Light =
      cairo_pattern_create_radial(-W * 0.35, -Height * 0.55, W * 0.1, 0, -Height * 0.2, W * 1.25);
  const TColor Lit = Shade(Color, 1.25), Dark = Shade(Color, 0.66);
  cairo_pattern_add_color_stop_rgb(Light, 0, Lit.R, Lit.G, Lit.B);
  cairo_pattern_add_color_stop_rgb(Light, 0.45, Color.R, Color.G, Color.B);
  cairo_pattern_add_color_stop_rgb(Light, 1, Dark.R, Dark.G, Dark.B);
  cairo_set_source(Cr, Light);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Light);
  StrokeOutline(Cr, Color, 0.55);
  cairo_restore(Cr);
}

// Places Count columns evenly from A to B, ends included. A single column stands in the middle,
// and a Count of 0 leaves only the beam. They are sorted back to front so nearer shafts cover
// farther ones. Each casts the shadow of a box the size of its shaft. The beam, 4 units deep,
// spans the bounding box of A and B grown by 1.5 radii.
void Colonnade(const TIso& Iso, const TVec& A, const TVec& B, int Count, double Height,
               double Radius, const TColor& Color) {
  std::vector<TVec> Bases;
  for (int Index = 0; Index < Count; ++Index)
    Bases.push_back(Lerp(A, B, Count == 1 ? 0.5 : static_cast<double>(Index) / (Count - 1)));
  std::sort(Bases.begin(), Bases.end(),
            [&Iso](const TVec& P, const TVec& Q) { return Iso.Depth(P) < Iso.Depth(Q); });
  for (const TVec& Base : Bases) {
    const TSolid Shaft = Box({Base.X - Radius, Base.Y - Radius, 0},
                             {Base.X + Radius, Base.Y + Radius, Height}, Color, Color);
    CastShadow(Iso, Shaft);
    Column(Iso, Base, Height, Radius, Color);
  }
  const double Half = Radius * 1.5;
  const TSolid Beam =
      Box({std::min(A.X, B.X) - Half, std::min(A.Y, B.Y) - Half, Height},
          {std::max(A.X, B.X) + Half, std::max(A.Y, B.Y) + Half, Height + 4}, Color, Color);
  CastShadow(Iso, Beam);
  Draw(Iso, Beam);
}

// The shadow comes from a box as tall as drum and roof together. The drum is drawn first, then a
// rim ellipse 8% wider. With Rise ≤ 0, the rim is a flat wall-coloured top and drawing stops
// there. Otherwise the rim is roof-coloured and a cone is drawn over it.
void RoundTower(const TIso& Iso, const TVec& Base, double Radius, double Height, double Rise,
                const TColor& Wall, const TColor& Roof) {
  const TSolid Hull = Box({Base.X - Radius, Base.Y - Radius, 0},
                          {Base.X + Radius, Base.Y + Radius, Height + Rise}, Wall, Wall);
  CastShadow(Iso, Hull);
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double W = Radius * kSideLength, H = W * 0.5, Top = Foot.Y - Height;
  // The drum: a lit cylinder.
  UprightCylinder(Cr, Foot, W, H, Top);
  cairo_pattern_t* Round = cairo_pattern_create_linear(Foot.X - W, 0, Foot.X + W, 0);
  const TColor Lit = Shade(Wall, 1.08), Dark = Shade(Wall, 0.66);
  cairo_pattern_add_color_stop_rgb(Round, 0, Wall.R * 0.95, Wall.G * 0.95, Wall.B * 0.95);
  cairo_pattern_add_color_stop_rgb(Round, 0.3, Lit.R, Lit.G, Lit.B);
  cairo_pattern_add_color_stop_rgb(Round, 1, Dark.R, Dark.G, Dark.B);
  cairo_set_source(Cr, Round);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Round);
  StrokeOutline(Cr, Wall);
  // The top: a flat ring, or a cone of tiles.
  Ellipse(Cr, Foot.X, Top, W * 1.08, H * 1.08);
  SetColor(Cr, Rise > 0 ? Shade(Roof, 0.8) : Shade(Wall, 1.05));
  cairo_fill_preserve(Cr);
  StrokeOutline(Cr, Rise > 0 ? Roof : Wall);
  if (Rise <= 0) return;
  // The cone is built from two sides up to the apex and the front half of the rim, angles 0 to π
  // lying below the centre.
  cairo_move_to(Cr, Foot.X - W * 1.08, Top);
  cairo_line_to(Cr, Foot.X, Top - Rise);
  cairo_line_to(Cr, Foot.X + W * 1.08, Top);
  cairo_save(Cr);
  cairo_translate(Cr, Foot.X, Top);
  cairo_scale(Cr, W * 1.08, H * 1.08);
  cairo_arc(Cr, 0, 0, 1, 0, kPi);
  cairo_restore(Cr);
  cairo_close_path(Cr);
  cairo_pattern_t* Cone = cairo_pattern_create_linear(Foot.X - W, 0, Foot.X + W, 0);
  const TColor RoofLit = Shade(Roof, 1.15), RoofDark = Shade(Roof, 0.7);
  cairo_pattern_add_color_stop_rgb(Cone, 0, RoofLit.R, RoofLit.G, RoofLit.B);
  cairo_pattern_add_color_stop_rgb(Cone, 1, RoofDark.R, RoofDark.G, RoofDark.B);
  cairo_set_source(Cr, Cone);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Cone);
  StrokeOutline(Cr, Roof);
  SetColor(Cr, Shade(Roof, 0.75));
  cairo_set_line_width(Cr, 0.5);
  // Seven tile lines, at T = −0.75 to 0.75 in quarters. The bound of 0.76 leaves room for rounding
  // as T is summed. Each line runs from the apex to the front of an ellipse with half-height H,
  // and the max keeps the square root's argument from going negative.
  for (double T = -0.75; T <= 0.76; T += 0.25) {
    cairo_move_to(Cr, Foot.X, Top - Rise);
    cairo_line_to(Cr, Foot.X + T * W * 1.08, Top + H * std::sqrt(std::max(0.0, 1 - T * T)));
  }
  cairo_stroke(Cr);
}

// The corners are taken in order, so 0→1 and 3→2 are opposite edges. The shadow comes from a
// one-face solid. The normal is flipped to point up before lighting, and brightness never drops
// below 0.9. Four stripes fill the even eighths between the two edges, clipped to the sheet, and
// the outline is then stroked over them.
void Awning(const TIso& Iso, const std::array<TVec, 4>& Corners, const TColor& Stripe,
            const TColor& Cloth) {
  cairo_t* Cr = Iso.Cr();
  const std::vector<TVec> Points(Corners.begin(), Corners.end());
  const TSolid Sheet{{TFace{Points, Cloth, nullptr}}};
  CastShadow(Iso, Sheet);
  const double Light = std::max(
      0.9,
      Iso.Brightness(Iso.Normal(Points).Z < 0
                         ? TVec{-Iso.Normal(Points).X, -Iso.Normal(Points).Y, -Iso.Normal(Points).Z}
                         : Iso.Normal(Points)));
  Iso.Polygon(Cr, Points);
  SetColor(Cr, Shade(Cloth, Light));
  cairo_fill_preserve(Cr);
  cairo_save(Cr);
  cairo_clip(Cr);
  for (int Index = 0; Index < 8; Index += 2) {
    const double S0 = Index / 8.0, S1 = (Index + 1) / 8.0;
    Iso.Polygon(Cr, {Lerp(Corners[0], Corners[1], S0), Lerp(Corners[0], Corners[1], S1),
                     Lerp(Corners[3], Corners[2], S1), Lerp(Corners[3], Corners[2], S0)});
    SetColor(Cr, Shade(Stripe, Light));
    cairo_fill(Cr);
  }
  cairo_restore(Cr);
  Iso.Polygon(Cr, Points);
  StrokeOutline(Cr, Cloth, 0.5);
}

// --- trees and rocks -----------------------------------------------------------------------

namespace {

// A circle in screen units.
struct TBlob {
  double X, Y, R;
};

// An ellipse half as tall as it is wide, drawn in the mask at the ground shadow of the point at
// height Z above Base.
void ShadowBlob(const TIso& Iso, const TVec& Base, double Z, double Radius) {
  const TPoint Centre = Iso.ShadowOf({Base.X, Base.Y, Z});
  cairo_t* Cr = Iso.Shadow();
  Ellipse(Cr, Centre.X, Centre.Y, Radius, Radius * 0.5);
  cairo_set_source_rgba(Cr, 0, 0, 0, 1);
  cairo_fill(Cr);
}

// The shadow of a trunk: a band from the foot to where the crown's shadow starts.
void TrunkShadow(const TIso& Iso, const TVec& Base, double Height, double Width) {
  // A round-capped stroke from the ground shadow of the foot to the shadow of the point at Height.
  const TPoint Foot = Iso.ShadowOf(Base), Top = Iso.ShadowOf({Base.X, Base.Y, Height});
  cairo_t* Cr = Iso.Shadow();
  cairo_move_to(Cr, Foot.X, Foot.Y);
  cairo_line_to(Cr, Top.X, Top.Y);
  cairo_set_source_rgba(Cr, 0, 0, 0, 1);
  cairo_set_line_width(Cr, Width);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(Cr);
}

// 2 × Width wide at the foot and 0.8 × Width at the top, with the top shifted sideways by Lean.
// The sides are curves, and a gradient runs from lit on the left to dark on the right.
void Trunk(cairo_t* Cr, const TPoint& Foot, double Height, double Width, double Lean,
           const TColor& Bark) {
  cairo_move_to(Cr, Foot.X - Width, Foot.Y);
  cairo_curve_to(Cr, Foot.X - Width * 0.6, Foot.Y - Height * 0.5, Foot.X + Lean - Width * 0.5,
                 Foot.Y - Height * 0.7, Foot.X + Lean - Width * 0.4, Foot.Y - Height);
  cairo_line_to(Cr, Foot.X + Lean + Width * 0.4, Foot.Y - Height);
  cairo_curve_to(Cr, Foot.X + Lean + Width * 0.5, Foot.Y - Height * 0.7, Foot.X + Width * 0.6,
                 Foot.Y - Height * 0.5, Foot.X + Width, Foot.Y);
  cairo_close_path(Cr);
  cairo_pattern_t* Round = cairo_pattern_create_linear(Foot.X - Width, 0, Foot.X + Width, 0);
  const TColor Lit = Shade(Bark, 1.2), Dark = Shade(Bark, 0.7);
  cairo_pattern_add_color_stop_rgb(Round, 0, Lit.R, Lit.G, Lit.B);
  cairo_pattern_add_color_stop_rgb(Round, 1, Dark.R, Dark.G, Dark.B);
  cairo_set_source(Cr, Round);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Round);
  StrokeOutline(Cr, Bark, 0.5);
}

// A crown of overlapping round clumps: one dark silhouette for the outline, then every clump lit
// from the upper left, back clumps first.
void Crown(cairo_t* Cr, std::vector<TBlob> Blobs, const TColor& Leaves) {
  // Sorting by screen Y paints the higher clumps first, which are the ones further back. The
  // vector is a copy, so the caller's order is unchanged.
  std::sort(Blobs.begin(), Blobs.end(), [](const TBlob& A, const TBlob& B) { return A.Y < B.Y; });
  SetColor(Cr, Shade(Leaves, 0.42));
  // Every clump, grown by 0.7, is added as its own sub-path. All the arcs turn the same way, so
  // one fill paints their union as a single dark silhouette.
  for (const TBlob& Blob : Blobs) {
    cairo_new_sub_path(Cr);
    cairo_arc(Cr, Blob.X, Blob.Y, Blob.R + 0.7, 0, 2 * kPi);
  }
  cairo_fill(Cr);
  const TColor Lit = Shade(Leaves, 1.3), Dark = Shade(Leaves, 0.72);
  for (const TBlob& Blob : Blobs) {
    cairo_pattern_t* Light = cairo_pattern_create_radial(
        Blob.X - Blob.R * 0.4, Blob.Y - Blob.R * 0.45, Blob.R * 0.1, Blob.X, Blob.Y, Blob.R * 1.05);
    cairo_pattern_add_color_stop_rgb(Light, 0, Lit.R, Lit.G, Lit.B);
    cairo_pattern_add_color_stop_rgb(Light, 0.55, Leaves.R, Leaves.G, Leaves.B);
    cairo_pattern_add_color_stop_rgb(Light, 1, Dark.R, Dark.G, Dark.B);
    cairo_arc(Cr, Blob.X, Blob.Y, Blob.R, 0, 2 * kPi);
    cairo_set_source(Cr, Light);
    cairo_fill(Cr);
    cairo_pattern_destroy(Light);
  }
}

// Little leaf flecks over a crown so it does not read as plain balls.
void Flecks(cairo_t* Cr, const std::vector<TBlob>& Blobs, const TColor& Leaves, TRandom& Random) {
  for (const TBlob& Blob : Blobs) {
    const int Count = static_cast<int>(Blob.R * 0.8) + 2;
    for (int Index = 0; Index < Count; ++Index) {
      const double Angle = Random.Range(0, 2 * kPi), Distance = Random.Range(0.2, 0.85) * Blob.R;
      const double X = Blob.X + std::cos(Angle) * Distance, Y = Blob.Y + std::sin(Angle) * Distance;
      const bool Lit = (X - Blob.X) + (Y - Blob.Y) < 0;
      SetColor(Cr, Shade(Leaves, Lit ? 1.35 : 0.7));
      cairo_arc(Cr, X, Y, Random.Range(0.6, 1.3), 0, 2 * kPi);
      cairo_fill(Cr);
    }
  }
}

// A broad-leaved tree's shadows: its trunk's up to TrunkHeight and its crown's at CrownZ.
void TreeShadow(const TIso& Iso, const TVec& Base, double TrunkHeight, double TrunkWidth,
                double CrownZ, double CrownRadius) {
  TrunkShadow(Iso, Base, TrunkHeight, TrunkWidth);
  ShadowBlob(Iso, Base, CrownZ, CrownRadius);
}

// A crown with its leaf flecks.
void LeafyCrown(cairo_t* Cr, const std::vector<TBlob>& Blobs, const TColor& Leaves,
                TRandom& Random) {
  Crown(Cr, Blobs, Leaves);
  Flecks(Cr, Blobs, Leaves, Random);
}

}  // namespace

// The width is 14% to 18% of the height. The shadow is nine blobs at heights 0.1 to 0.9 that
// shrink to 37% at the top. The flame outline is drawn twice: grown by 0.7 in dark for the
// outline, then at full size with a diagonal gradient. Tufts are then drawn clipped inside the
// flame.
void Cypress(const TIso& Iso, const TVec& Base, double Height, TRandom& Random) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double Width = Height * Random.Range(0.14, 0.18);
  for (double T = 0.1; T < 0.95; T += 0.1)
    ShadowBlob(Iso, Base, Height * T, Width * (1 - T * 0.7));
  Trunk(Cr, Foot, Height * 0.15, 1.3, 0, Rgb(0x6B4A30));
  const double Bottom = Foot.Y - Height * 0.08, Top = Foot.Y - Height;
  const double Lean = Random.Range(-1.5, 1.5);
  auto Outline = [&](double Grow) {
    cairo_move_to(Cr, Foot.X + Lean, Top - Grow);
    cairo_curve_to(Cr, Foot.X + Width * 0.9 + Grow, Top + Height * 0.35, Foot.X + Width + Grow,
                   Bottom - Height * 0.15, Foot.X + Width * 0.45, Bottom + Grow);
    cairo_curve_to(Cr, Foot.X, Bottom + Width * 0.3 + Grow, Foot.X - Width * 0.3, Bottom + Grow,
                   Foot.X - Width * 0.45, Bottom + Grow);
    cairo_curve_to(Cr, Foot.X - Width - Grow, Bottom - Height * 0.15, Foot.X - Width * 0.9 - Grow,
                   Top + Height * 0.35, Foot.X + Lean, Top - Grow);
    cairo_close_path(Cr);
  };
  Outline(0.7);
  SetColor(Cr, Shade(Palette::Cypress, 0.45));
  cairo_fill(Cr);
  Outline(0);
  cairo_pattern_t* Light = cairo_pattern_create_linear(Foot.X - Width, Top, Foot.X + Width, Bottom);
  const TColor Lit = Shade(Palette::Cypress, 1.35), Dark = Shade(Palette::Cypress, 0.7);
  cairo_pattern_add_color_stop_rgb(Light, 0, Lit.R, Lit.G, Lit.B);
  cairo_pattern_add_color_stop_rgb(Light, 0.45, Palette::Cypress.R, Palette::Cypress.G,
                                   Palette::Cypress.B);
  cairo_pattern_add_color_stop_rgb(Light, 1, Dark.R, Dark.G, Dark.B);
  cairo_set_source(Cr, Light);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Light);
  cairo_save(Cr);
  cairo_clip(Cr);
  // Tufts of foliage: short strokes following the flame shape.
  const int Tufts = static_cast<int>(Height / 2.2);
  for (int Index = 0; Index < Tufts; ++Index) {
    const double T = Random.Uniform();
    const double Y = Top + (Bottom - Top) * T;
    const double Half = Width * std::sin(std::min(1.0, T * 1.3 + 0.15) * kPi * 0.5) * 0.95;
    const double X = Foot.X + Random.Range(-Half, Half);
    const bool Lit = X < Foot.X;
    SetColor(Cr, Shade(Palette::Cypress, Lit ? 1.45 : 0.62));
    cairo_move_to(Cr, X - 1.6, Y + 1.2);
    cairo_curve_to(Cr, X - 0.5, Y - 0.6, X + 0.5, Y - 0.6, X + 1.6, Y + 1.2);
    cairo_set_line_width(Cr, 0.7);
    cairo_stroke(Cr);
  }
  cairo_restore(Cr);
}

// Size scales everything. The crown has seven clumps on a flattened ring, with up to 0.3 radians
// of jitter each, and one central clump a little higher. The leaf colour is blended 30% towards a
// paler grey-green.
void OliveTree(const TIso& Iso, const TVec& Base, double Size, TRandom& Random) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double Height = 26 * Size, Radius = 13 * Size;
  TreeShadow(Iso, Base, Height * 0.6, 2.2 * Size, Height * 0.75, Radius * 1.05);
  Trunk(Cr, Foot, Height * 0.55, 2.6 * Size, Random.Range(-3, 3) * Size, Rgb(0x7A6A58));
  std::vector<TBlob> Blobs;
  const int Count = 7;
  for (int Index = 0; Index < Count; ++Index) {
    const double Angle = 2 * kPi * Index / Count + Random.Range(-0.3, 0.3);
    Blobs.push_back({Foot.X + std::cos(Angle) * Radius * 0.62,
                     Foot.Y - Height * 0.78 + std::sin(Angle) * Radius * 0.38,
                     Radius * Random.Range(0.42, 0.56)});
  }
  Blobs.push_back({Foot.X, Foot.Y - Height * 0.85, Radius * 0.5});
  const TColor Leaves = Mix(Palette::Olive, Rgb(0x9AA88A), 0.3);
  LeafyCrown(Cr, Blobs, Leaves, Random);
}

// A trunk reaching 0.8 of the height, leaning up to 5 units times Size. Nine clumps spread across
// in a flat umbrella that follows the lean. T runs from −1 to 1, edge clumps sit lower by |T| ×
// 0.12 R, and odd clumps are raised by 0.18 R.
void StonePine(const TIso& Iso, const TVec& Base, double Size, TRandom& Random) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double Height = 48 * Size, Radius = 17 * Size;
  TreeShadow(Iso, Base, Height * 0.85, 1.8 * Size, Height * 0.9, Radius * 1.1);
  const double Lean = Random.Range(-5, 5) * Size;
  Trunk(Cr, Foot, Height * 0.8, 2.2 * Size, Lean, Rgb(0x8A5A3C));
  std::vector<TBlob> Blobs;
  const double CrownY = Foot.Y - Height * 0.88;
  for (int Index = 0; Index < 9; ++Index) {
    const double T = (Index - 4) / 4.0;
    Blobs.push_back({Foot.X + Lean + T * Radius * 0.95 + Random.Range(-1, 1),
                     CrownY + std::abs(T) * Radius * 0.12 + Random.Range(-1.5, 1.5) -
                         (Index % 2) * Radius * 0.18,
                     Radius * Random.Range(0.28, 0.38)});
  }
  const TColor Leaves = Rgb(0x4F6E34);
  LeafyCrown(Cr, Blobs, Leaves, Random);
}

// Ten clumps at random angles within 0.2 to 0.7 of the radius, squashed to 0.75 vertically.
void OakTree(const TIso& Iso, const TVec& Base, double Size, TRandom& Random) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double Height = 34 * Size, Radius = 15 * Size;
  TreeShadow(Iso, Base, Height * 0.55, 2.2 * Size, Height * 0.7, Radius * 1.05);
  Trunk(Cr, Foot, Height * 0.5, 2.6 * Size, Random.Range(-1, 1), Rgb(0x6E4E34));
  std::vector<TBlob> Blobs;
  for (int Index = 0; Index < 10; ++Index) {
    const double Angle = Random.Range(0, 2 * kPi), Distance = Random.Range(0.2, 0.7) * Radius;
    Blobs.push_back({Foot.X + std::cos(Angle) * Distance,
                     Foot.Y - Height * 0.7 + std::sin(Angle) * Distance * 0.75,
                     Radius * Random.Range(0.4, 0.55)});
  }
  LeafyCrown(Cr, Blobs, Palette::Leaf, Random);
}

// The shadow is cast from one radius above the ground. There are four clumps and no flecks.
void Bush(const TIso& Iso, const TVec& Base, double Size, const TColor& Color, TRandom& Random) {
  const TPoint Foot = Iso.Screen(Base);
  const double Radius = 5 * Size;
  ShadowBlob(Iso, Base, Radius, Radius);
  std::vector<TBlob> Blobs;
  for (int Index = 0; Index < 4; ++Index)
    Blobs.push_back({Foot.X + Random.Range(-0.7, 0.7) * Radius,
                     Foot.Y - Radius * Random.Range(0.5, 1.0), Radius * Random.Range(0.5, 0.75)});
  Crown(Iso.Cr(), Blobs, Color);
}

// The outline is stretched by Up for corners above the foot and by Down for those below, since Sin
// < 0 means up on screen. Each facet is lit by how far its midpoint, seen from the peak, points up
// and to the left. Facets below the peak lose a further 0.08. Example: straight up-left gives
// 1.18, and straight down-right gives 0.58.
void Rock(const TIso& Iso, const TVec& Base, double Size, const TColor& Color, TRandom& Random) {
  cairo_t* Cr = Iso.Cr();
  const TPoint Foot = Iso.Screen(Base);
  const double RX = 9 * Size, Up = RX * Random.Range(0.75, 1.0), Down = RX * 0.35;
  ShadowBlob(Iso, Base, Up * 0.5, RX * 0.95);
  // A low-poly boulder: facets fan out from a peak up and left of the middle, each lit by how
  // much it turns towards the upper left.
  const int Corners = Random.Int(7, 9);
  std::vector<TPoint> Outline;
  for (int Index = 0; Index < Corners; ++Index) {
    const double Angle = 2 * kPi * (Index + Random.Range(-0.25, 0.25)) / Corners;
    const double Reach = Random.Range(0.8, 1.08), Sin = std::sin(Angle);
    Outline.push_back(
        {Foot.X + std::cos(Angle) * RX * Reach, Foot.Y + Sin * (Sin < 0 ? Up : Down) * Reach});
  }
  const TPoint Peak{Foot.X - RX * Random.Range(0.1, 0.3), Foot.Y - Up * Random.Range(0.45, 0.6)};
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  for (std::size_t Index = 0; Index < Outline.size(); ++Index) {
    const TPoint& A = Outline[Index];
    const TPoint& B = Outline[(Index + 1) % Outline.size()];
    const double DX = (A.X + B.X) / 2 - Peak.X, DY = (A.Y + B.Y) / 2 - Peak.Y;
    const double Towards = -(DX + DY) * 0.7071 / std::max(1e-6, std::hypot(DX, DY));
    const double Light = 0.92 + 0.26 * Towards - (DY > 0 ? 0.08 : 0);
    cairo_move_to(Cr, Peak.X, Peak.Y);
    cairo_line_to(Cr, A.X, A.Y);
    cairo_line_to(Cr, B.X, B.Y);
    cairo_close_path(Cr);
    SetColor(Cr, Shade(Color, Light));
    cairo_fill_preserve(Cr);
    cairo_set_source_rgba(Cr, 0, 0, 0, 0.08);
    cairo_set_line_width(Cr, 0.35);
    cairo_stroke(Cr);
  }
  cairo_move_to(Cr, Outline[0].X, Outline[0].Y);
  for (const TPoint& Point : Outline)
    cairo_line_to(Cr, Point.X, Point.Y);
  cairo_close_path(Cr);
  StrokeOutline(Cr, Color, 0.55);
}

// --- building blocks -----------------------------------------------------------------------

namespace {

// The height of one storey, in the same units as Z.
constexpr double kStorey = 20;

// Storeys = floor((Height + 4) / 20), at least 1. Example: 36 gives 2 and 15 gives 1. On each
// visible side, a door goes on DoorSide, arched when the block is taller than 24. Window slots are
// about 0.11 pane sides apart. Ground-floor slots within 0.06 of the door are skipped, and so is
// any window whose top would come within 2 units of the eave. Each window starts 7 units above its
// storey and is 8 tall.
void BlockMarks(const TIso& Iso, const TBlock& Block, const TBlockStyle& Style) {
  const double Height = Block.Max.Z - Block.Min.Z;
  const int Storeys = std::max(1, static_cast<int>((Height + 4) / kStorey));
  for (int Index = 0; Index < 4; ++Index) {
    TWall Wall = Side(Block.Min, Block.Max, Index);
    Wall.A.Z = Wall.B.Z = Block.Min.Z;
    if (!Visible(Iso, Wall)) continue;
    const double Length = WallLength(Wall);
    // The loop only visits 0 to 3, so a DoorSide outside that range gives no door.
    const bool HasDoor = Index == Block.DoorSide;
    if (HasDoor)
      Door(Iso, Wall, Block.DoorAt, 0.055, std::min(15.0, Height - 3), Style.Door, Height > 24);
    if (!Block.Windows) continue;
    const int Count = std::max(1, static_cast<int>(Length / 0.11));
    for (int Storey = 0; Storey < Storeys; ++Storey) {
      for (int Slot = 0; Slot < Count; ++Slot) {
        const double S = (Slot + 0.5) / Count;
        if (HasDoor && Storey == 0 && std::abs(S - Block.DoorAt) * Length < 0.06) continue;
        const double Z0 = Block.Min.Z + Storey * kStorey + 7;
        if (Z0 + 8 > Block.Max.Z - 2) continue;
        Window(Iso, Wall, S, 0.032, Z0, Z0 + 8, Style.Shutters);
      }
    }
  }
}

}  // namespace

// Order matters. Wall shadows and the contact pad go into the mask, then come the walls, then
// their marks, and the roof is drawn last over the wall tops. The roof box runs from the eave at
// Max.Z up to Max.Z + Rise. A flat roof is a terrace inset by 0.014 and returns early, so it casts
// no shadow of its own.
void DrawBlock(const TIso& Iso, const TBlock& Block, const TBlockStyle& Style) {
  const TSolid Walls = Box(Block.Min, Block.Max, Style.Wall, Style.Wall);
  CastShadow(Iso, Walls);
  ContactShadow(Iso, Block.Min, Block.Max, 0.012);
  Draw(Iso, Walls);
  BlockMarks(Iso, Block, Style);
  const TVec Eave{Block.Min.X, Block.Min.Y, Block.Max.Z};
  const TVec Top{Block.Max.X, Block.Max.Y, Block.Max.Z + Block.Rise};
  TSolid Roof;
  switch (Block.Roof) {
    case TRoofKind::GableAlongX:
    case TRoofKind::GableAlongY:
      Roof = WithDetail(
          GableRoof(Eave, Top, Block.Roof == TRoofKind::GableAlongX, 0.018, Style.Roof, Style.Wall),
          RoofTiles, true);
      break;
    case TRoofKind::Hip:
      Roof = WithDetail(HipRoof(Eave, Top, 0.018, Style.Roof), RoofTiles, true);
      break;
    case TRoofKind::Flat: {
      // A terrace behind a low parapet.
      const double Rim = 0.014;
      cairo_t* Cr = Iso.Cr();
      Iso.Polygon(Cr, {{Block.Min.X + Rim, Block.Min.Y + Rim, Block.Max.Z},
                       {Block.Max.X - Rim, Block.Min.Y + Rim, Block.Max.Z},
                       {Block.Max.X - Rim, Block.Max.Y - Rim, Block.Max.Z},
                       {Block.Min.X + Rim, Block.Max.Y - Rim, Block.Max.Z}});
      SetColor(Cr, Shade(Mix(Style.Wall, Palette::Earth, 0.35), 0.92));
      cairo_fill_preserve(Cr);
      StrokeOutline(Cr, Style.Wall, 0.4);
      return;
    }
  }
  CastShadow(Iso, Roof);
  Draw(Iso, Roof);
}

// Depth at the block's centre, used to order whole blocks in a draw list.
double BlockDepth(const TIso& Iso, const TBlock& Block) {
  return Iso.Depth(Lerp(Block.Min, Block.Max, 0.5));
}

void AddBlock(TDrawList& Order, const TIso& Iso, const TBlock& Block, const TBlockStyle& Style) {
  // Block and Style are copied into the closure, but Iso is held by reference, so it must outlive
  // Run.
  Order.Add(BlockDepth(Iso, Block), [&Iso, Block, Style] { DrawBlock(Iso, Block, Style); });
}

// --- order, ground and atlas ---------------------------------------------------------------

void TDrawList::Run() {
  // The sort is stable, so items of equal depth draw in the order they were added. The list is
  // emptied afterwards, ready for reuse.
  std::stable_sort(Items.begin(), Items.end(),
                   [](const TItem& A, const TItem& B) { return A.Depth < B.Depth; });
  for (const TItem& Item : Items)
    Item.Draw();
  Items.clear();
}

namespace {

// X and Y are map coordinates. Grain is broad fractal noise and Speck is fine noise.
TColor PlotColor(TPlotStyle Style, double X, double Y, std::uint32_t Seed) {
  const double Grain = FractalNoise(X * 14, Y * 14, Seed, 3);
  const double Speck = Noise(X * 90, Y * 90, Seed + 17);
  switch (Style) {
    case TPlotStyle::Paved: {
      // Rows of slabs, every other row shifted by half a slab.
      const double Rows = 11, Row = std::floor(Y * Rows + 100);
      const double Shift = std::fmod(Row, 2.0) * 0.5;
      const double Col = std::floor(X * Rows * 0.75 + Shift + 100);
      const double FracY = Y * Rows + 100 - Row, FracX = X * Rows * 0.75 + Shift + 100 - Col;
      // Distance to the nearest slab edge, with the horizontal distance scaled by 0.75. Anything
      // under 0.06 is drawn as a dark joint.
      const double Joint = std::min({FracY, 1 - FracY, FracX * 0.75, (1 - FracX) * 0.75});
      // Seeding by row, column and seed gives each slab one tone that is the same at every pixel
      // inside it.
      TRandom Slab(static_cast<std::uint64_t>(Row * 977 + Col * 131 + Seed));
      const TColor Stone = Mix(Rgb(0xD8CDB8), Rgb(0xC4B69C), Slab.Uniform());
      const TColor Surface = Shade(Stone, 0.94 + Grain * 0.12);
      return Joint < 0.06 ? Shade(Stone, 0.78) : Surface;
    }
    case TPlotStyle::Sand:
      return Shade(Mix(Palette::Sand, Palette::Earth, Grain * 0.45), 0.96 + Speck * 0.08);
    case TPlotStyle::Garden:
      return Shade(Mix(Palette::GrassDark, Palette::Grass, Grain), 0.95 + Speck * 0.1);
    case TPlotStyle::Gravel:
      return Shade(Mix(Rgb(0xDCCFB4), Rgb(0xBFAE8F), Grain), 0.9 + Speck * 0.18);
    case TPlotStyle::Earth:
    default:
      return Shade(Mix(Rgb(0xD6B889), Palette::Earth, Grain), 0.93 + Speck * 0.12);
  }
}

}  // namespace

// Writes premultiplied ARGB32 pixels straight into the ground surface. Pixels where the plot has
// any alpha are replaced, and the rest are left untouched. The surface is flushed before and
// marked dirty after, as cairo requires for direct access. Each pixel is turned back into map
// coordinates at Z = 0 by inverting Screen.
void Plot(const TIso& Iso, TPlotStyle Style, double Extent, std::uint32_t Seed) {
  cairo_surface_t* Target = cairo_get_target(Iso.Ground());
  cairo_surface_flush(Target);
  unsigned char* Data = cairo_image_surface_get_data(Target);
  const int Stride = cairo_image_surface_get_stride(Target);
  const int Width = cairo_image_surface_get_width(Target),
            Height = cairo_image_surface_get_height(Target);
  // Each look gets its own noise seed, so the four views of one variant do not repeat one another.
  const std::uint32_t LookSeed = Seed + static_cast<std::uint32_t>(Iso.Look()) * 101u;
  for (int PY = 0; PY < Height; ++PY) {
    auto* Row = reinterpret_cast<std::uint32_t*>(Data + std::ptrdiff_t(PY) * Stride);
    for (int PX = 0; PX < Width; ++PX) {
      const double UX = (PX + 0.5) / kPixelsPerUnit, UY = (PY + 0.5) / kPixelsPerUnit;
      const double Across = (UX - kCentreX) / kHalfWidth, Down = (UY - kCentreY) / kHalfHeight;
      const double MapX = (Across + Down) / 2, MapY = (Across - Down) / 2;
      // A square with rounded corners on the ground (a diamond on screen).
      const double AX = std::abs(MapX) * 2 / Extent, AY = std::abs(MapY) * 2 / Extent;
      const double Distance = std::pow(std::pow(AX, 8) + std::pow(AY, 8), 1.0 / 8);
      const double Wobble = (Noise(MapX * 20, MapY * 20, LookSeed + 5) - 0.5) * 0.05;
      const double Alpha = 1 - SmoothStep(0.9, 1.0, Distance + Wobble);
      if (Alpha <= 0) continue;
      TColor Color = PlotColor(Style, MapX, MapY, LookSeed);
      Color = Shade(Color, 1 - 0.1 * SmoothStep(0.75, 1.0, Distance));
      const double A = Alpha * Color.A;
      const auto Byte = [](double Value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(Value, 0.0, 1.0) * 255));
      };
      // Colour channels are multiplied by alpha, which is cairo's premultiplied layout.
      Row[PX] =
          Byte(A) << 24 | Byte(Color.R * A) << 16 | Byte(Color.G * A) << 8 | Byte(Color.B * A);
    }
  }
  cairo_surface_mark_dirty(Target);
}

std::vector<TRect> PaneCells(int Variants) {
  // One cell per variant and look. RenderPane finds a frame's cell at index Variant × kLooks +
  // Look.
  return GridCells(Variants * kLooks, 4, kFramePixelWidth, kFramePixelHeight);
}

namespace {

// Two box blurs, across and down, soften the shadow mask's edges.
void SoftenShadowMask(cairo_surface_t* Mask, int Radius) {
  cairo_surface_flush(Mask);
  unsigned char* Data = cairo_image_surface_get_data(Mask);
  const int Stride = cairo_image_surface_get_stride(Mask);
  const int Width = cairo_image_surface_get_width(Mask),
            Height = cairo_image_surface_get_height(Mask);
  std::vector<int> Line(static_cast<std::size_t>(std::max(Width, Height)));
  const int Span = 2 * Radius + 1;
  auto Pass = [&](int Count, int Lines, auto&& At) {
    for (int L = 0; L < Lines; ++L) {
      // The line is copied out first, so blurred values written back never feed into later sums in
      // the same line.
      for (int I = 0; I < Count; ++I)
        Line[static_cast<std::size_t>(I)] = At(L, I);
      int Sum = 0;
      for (int I = -Radius; I <= Radius; ++I)
        Sum += Line[static_cast<std::size_t>(std::clamp(I, 0, Count - 1))];
      for (int I = 0; I < Count; ++I) {
        At(L, I) = static_cast<unsigned char>(Sum / Span);
        Sum += Line[static_cast<std::size_t>(std::min(I + Radius + 1, Count - 1))];
        Sum -= Line[static_cast<std::size_t>(std::max(I - Radius, 0))];
      }
    }
  };
  for (int Repeat = 0; Repeat < 2; ++Repeat) {
    Pass(Width, Height,
         [&](int L, int I) -> unsigned char& { return Data[std::ptrdiff_t(L) * Stride + I]; });
    Pass(Height, Width,
         [&](int L, int I) -> unsigned char& { return Data[std::ptrdiff_t(I) * Stride + L]; });
  }
  // Shadows fade out just inside the frame's edges instead of ending in a hard line.
  const int Fade = 8;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      const int Edge = std::min({X, Y, Width - 1 - X, Height - 1 - Y});
      if (Edge >= Fade) continue;
      unsigned char& Value = Data[std::ptrdiff_t(Y) * Stride + X];
      Value = static_cast<unsigned char>(Value * Edge / Fade);
    }
  cairo_surface_mark_dirty(Mask);
}

// The pane's ground diamond in design units, from top corner to right, bottom and left corners.
void DiamondPath(cairo_t* Cr) {
  cairo_move_to(Cr, kCentreX, kCentreY - kHalfHeight);
  cairo_line_to(Cr, kCentreX + kHalfWidth, kCentreY);
  cairo_line_to(Cr, kCentreX, kCentreY + kHalfHeight);
  cairo_line_to(Cr, kCentreX - kHalfWidth, kCentreY);
  cairo_close_path(Cr);
}

// Paints three layers per frame through one TIso: ground, an A8 shadow mask and objects, all
// scaled to design units. Once the drawing callback returns, the mask's context is destroyed and
// the mask softened. The cell then receives the ground, the tinted shadow through the mask, and
// the objects on top. With ShadowsOnOwnGround set, shadows are clipped to the pane's diamond.
void RenderFrame(cairo_t* Atlas, const TRect& Cell, int Look, int Variant, const TPaneDraw& Draw,
                 bool ShadowsOnOwnGround) {
  TCanvas Ground(kFramePixelWidth, kFramePixelHeight), Objects(kFramePixelWidth, kFramePixelHeight);
  cairo_surface_t* Mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, kFramePixelWidth, kFramePixelHeight);
  cairo_t* ShadowCr = cairo_create(Mask);
  for (cairo_t* Cr : {Ground.Cr(), Objects.Cr(), ShadowCr})
    cairo_scale(Cr, kPixelsPerUnit, kPixelsPerUnit);
  Draw(TIso(Look, Ground.Cr(), ShadowCr, Objects.Cr()), Variant);
  cairo_destroy(ShadowCr);
  SoftenShadowMask(Mask, kShadowBlurRadius);

  cairo_save(Atlas);
  cairo_rectangle(Atlas, Cell.Left, Cell.Top, Cell.Width, Cell.Height);
  cairo_clip(Atlas);
  cairo_translate(Atlas, Cell.Left, Cell.Top);
  cairo_set_source_surface(Atlas, Ground.Surface(), 0, 0);
  cairo_paint(Atlas);
  if (ShadowsOnOwnGround) {
    cairo_save(Atlas);
    cairo_scale(Atlas, kPixelsPerUnit, kPixelsPerUnit);
    DiamondPath(Atlas);
    // The diamond is built under the scale, but the path stays where it was built after the
    // restore, so the clip lands on the diamond at pixel scale.
    cairo_restore(Atlas);
    cairo_clip(Atlas);
  }
  cairo_set_source_rgba(Atlas, kShadowTint.R, kShadowTint.G, kShadowTint.B, kShadowOpacity);
  cairo_mask_surface(Atlas, Mask, 0, 0);
  // Resetting the clip also removes the cell clip, so it is set again, in cell coordinates, before
  // the objects are painted.
  cairo_reset_clip(Atlas);
  cairo_rectangle(Atlas, 0, 0, Cell.Width, Cell.Height);
  cairo_clip(Atlas);
  cairo_set_source_surface(Atlas, Objects.Surface(), 0, 0);
  cairo_paint(Atlas);
  cairo_restore(Atlas);
  cairo_surface_destroy(Mask);
}

}  // namespace

// The atlas is sized to hold all cells, and every variant is rendered in each look.
TPicture RenderPane(int Variants, const TPaneDraw& Draw, bool ShadowsOnOwnGround) {
  const std::vector<TRect> Cells = PaneCells(Variants);
  TCanvas Atlas(CellsWidth(Cells), CellsHeight(Cells));
  for (int Variant = 0; Variant < Variants; ++Variant)
    for (int Look = 0; Look < kLooks; ++Look)
      RenderFrame(Atlas.Cr(), Cells[static_cast<std::size_t>(Variant * kLooks + Look)], Look,
                  Variant, Draw, ShadowsOnOwnGround);
  return Atlas.Picture();
}

void WritePane(TOutput& Output, const std::string& Name, int Variants, const TPaneDraw& Draw,
               bool ShadowsOnOwnGround) {
  // The atlas is written as a DXT5 texture, which keeps a separate alpha channel for the
  // transparent areas outside the panes.
  Output.Texture(Name, RenderPane(Variants, Draw, ShadowsOnOwnGround), TDdsFormat::Dxt5);
}

}  // namespace Assets::Iso
