// Canvas.cpp -- pictures, colours, canvases, atlas cells, paths, noise and outline fonts.
#include "Kit/Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Assets {

namespace {

double Clamp01(double Value) {
  return std::clamp(Value, 0.0, 1.0);
}

}  // namespace

// --- colours -------------------------------------------------------------------------------

TColor Rgb(std::uint32_t Hex, double Alpha) {
  // Reads 0xRRGGBB one byte per channel, so 0x804020 gives (128/255, 64/255, 32/255).
  return {((Hex >> 16) & 0xFF) / 255.0, ((Hex >> 8) & 0xFF) / 255.0, (Hex & 0xFF) / 255.0, Alpha};
}

// T is not clamped, so values outside 0..1 extrapolate past either colour.
TColor Mix(const TColor& From, const TColor& To, double T) {
  return {From.R + (To.R - From.R) * T, From.G + (To.G - From.G) * T, From.B + (To.B - From.B) * T,
          From.A + (To.A - From.A) * T};
}

TColor Shade(const TColor& Color, double Factor) {
  // A Factor up to 1 darkens by multiplying. Above 1 it blends toward white by Factor - 1, so a
  // channel of 0.5 at 1.18 becomes 0.5 + 0.5 * 0.18 = 0.59. Alpha is kept as it is.
  if (Factor <= 1.0) return {Color.R * Factor, Color.G * Factor, Color.B * Factor, Color.A};
  const double Toward = Factor - 1.0;
  return {Clamp01(Color.R + (1 - Color.R) * Toward), Clamp01(Color.G + (1 - Color.G) * Toward),
          Clamp01(Color.B + (1 - Color.B) * Toward), Color.A};
}

void SetColor(cairo_t* Cr, const TColor& Color, double AlphaScale) {
  cairo_set_source_rgba(Cr, Color.R, Color.G, Color.B, Color.A * AlphaScale);
}

void AddStop(cairo_pattern_t* Pattern, double Offset, const TColor& Color) {
  cairo_pattern_add_color_stop_rgba(Pattern, Offset, Color.R, Color.G, Color.B, Color.A);
}

void SetVerticalGradient(cairo_t* Cr, double Y0, const TColor& Top, double Y1,
                         const TColor& Bottom) {
  cairo_pattern_t* Gradient = cairo_pattern_create_linear(0, Y0, 0, Y1);
  AddStop(Gradient, 0, Top);
  AddStop(Gradient, 1, Bottom);
  cairo_set_source(Cr, Gradient);
  // cairo keeps its own reference once the pattern is set as the source, so the local reference
  // can be dropped straight away.
  cairo_pattern_destroy(Gradient);
}

void FillLit(cairo_t* Cr, const TColor& Color, double Light, double Dark) {
  double Left, Top, Right, Bottom;
  // The gradient runs along the diagonal of the path's bounding box. The light shade is at the top
  // left, the plain colour at 45 %, and the dark shade at the bottom right.
  cairo_path_extents(Cr, &Left, &Top, &Right, &Bottom);
  FillLitAlong(Cr, Color, Light, Dark, Left, Top, Right, Bottom);
}

void FillLitAlong(cairo_t* Cr, const TColor& Color, double Light, double Dark, double X0, double Y0,
                  double X1, double Y1) {
  cairo_pattern_t* Gradient = cairo_pattern_create_linear(X0, Y0, X1, Y1);
  AddStop(Gradient, 0, Shade(Color, Light));
  AddStop(Gradient, 0.45, Color);
  AddStop(Gradient, 1, Shade(Color, Dark));
  cairo_set_source(Cr, Gradient);
  // Preserving the path lets a caller stroke an outline on the same shape afterwards.
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(Gradient);
}

double SmoothStep(double T) {
  T = Clamp01(T);
  // Computes 3t² - 2t³ on t clamped to 0..1; for example, 0.25 maps to 0.15625.
  return T * T * (3 - 2 * T);
}

double SmoothStep(double Low, double High, double Value) {
  return SmoothStep((Value - Low) / (High - Low));
}

// --- canvas --------------------------------------------------------------------------------

TCanvas::TCanvas(int Width, int Height)
    : W(Width),
      H(Height),
      Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height)),
      Context(cairo_create(Image)) {
  // A failed surface is reported here, before any drawing. Both handles are released in the
  // destructor.
  if (cairo_surface_status(Image) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("Cannot make a canvas of " + std::to_string(Width) + " x " +
                             std::to_string(Height));
  cairo_set_antialias(Context, CAIRO_ANTIALIAS_GOOD);
}

TCanvas::~TCanvas() {
  cairo_destroy(Context);
  cairo_surface_destroy(Image);
}

void TCanvas::SetColor(const TColor& Color) const {
  Assets::SetColor(Context, Color);
}

TPicture TCanvas::Picture() const {
  // cairo must be flushed before its pixels are read directly.
  cairo_surface_flush(Image);
  TPicture Result(W, H);
  const unsigned char* Data = cairo_image_surface_get_data(Image);
  const int Stride = cairo_image_surface_get_stride(Image);
  for (int Y = 0; Y < H; ++Y) {
    const auto* Row = reinterpret_cast<const std::uint32_t*>(Data + std::ptrdiff_t(Y) * Stride);
    for (int X = 0; X < W; ++X) {
      const std::uint32_t Pixel = Row[X];
      const unsigned A = Pixel >> 24;
      std::uint8_t* Out = Result.At(X, Y);
      Out[3] = static_cast<std::uint8_t>(A);
      if (A == 0) continue;
      for (int Channel = 0; Channel < 3; ++Channel) {
        // cairo stores ARGB32 as a native 32-bit word with alpha in the top byte. Channel 0 takes
        // bits 16 to 23, so the output is ordered R, G, B, A. A fully clear pixel skips the
        // colour, which stays as the new picture holds it.
        const unsigned Premultiplied = (Pixel >> (16 - 8 * Channel)) & 0xFF;
        // This removes the premultiplication with rounding; for example, a stored 64 at alpha 128
        // gives (16320 + 64) / 128 = 128. The min caps any result above 255.
        Out[Channel] = static_cast<std::uint8_t>(std::min(255u, (Premultiplied * 255 + A / 2) / A));
      }
    }
  }
  return Result;
}

void TCanvas::Put(const TPicture& Picture) const {
  if (Picture.Width != W || Picture.Height != H)
    throw std::runtime_error("Picture size differs from the canvas");
  cairo_surface_flush(Image);
  unsigned char* Data = cairo_image_surface_get_data(Image);
  const int Stride = cairo_image_surface_get_stride(Image);
  for (int Y = 0; Y < H; ++Y) {
    auto* Row = reinterpret_cast<std::uint32_t*>(Data + std::ptrdiff_t(Y) * Stride);
    for (int X = 0; X < W; ++X) {
      const std::uint8_t* In = Picture.At(X, Y);
      const unsigned A = In[3];
      // The reverse of Picture, rounding to the nearest value: 255 at alpha 128 gives 32767 / 255
      // = 128.
      auto Premultiply = [A](unsigned Value) { return (Value * A + 127) / 255; };
      Row[X] =
          (A << 24) | (Premultiply(In[0]) << 16) | (Premultiply(In[1]) << 8) | Premultiply(In[2]);
    }
  }
  // Tells cairo the pixels changed behind its back, so later drawing sees them.
  cairo_surface_mark_dirty(Image);
}

// --- layout and drawing helpers ------------------------------------------------------------

std::vector<TRect> GridCells(int Count, int Columns, int CellWidth, int CellHeight, int Gutter) {
  std::vector<TRect> Cells;
  Cells.reserve(static_cast<std::size_t>(Count));
  for (int Index = 0; Index < Count; ++Index) {
    const int Column = Index % Columns, Row = Index / Columns;
    // Each cell owns a slot Gutter wider on each side, so neighbouring cells are 2 * Gutter apart.
    // With cells of 80 and a Gutter of 2, index 13 in 12 columns lands at (86, 86).
    Cells.push_back({Gutter + Column * (CellWidth + 2 * Gutter),
                     Gutter + Row * (CellHeight + 2 * Gutter), CellWidth, CellHeight});
  }
  return Cells;
}

int CellsWidth(const std::vector<TRect>& Cells, int Gutter) {
  int Right = 0;
  for (const TRect& Cell : Cells)
    Right = std::max(Right, Cell.Left + Cell.Width);
  // Adds the trailing margin. Twelve columns of 80 with a Gutter of 2 end at 1006, which gives
  // 1008, and an empty list gives just Gutter.
  return Right + Gutter;
}

int CellsHeight(const std::vector<TRect>& Cells, int Gutter) {
  int Bottom = 0;
  for (const TRect& Cell : Cells)
    Bottom = std::max(Bottom, Cell.Top + Cell.Height);
  return Bottom + Gutter;
}

int BlockAligned(double Size) {
  // The tiny epsilon keeps a size that is a hair above a whole number from rounding up a further
  // unit before WholeBlocks is applied.
  return WholeBlocks(static_cast<int>(std::ceil(Size - 1e-9)));
}

void PasteCell(TPicture& Atlas, const TRect& Cell, const TPicture& Picture) {
  // Rows are clipped to the smaller of the cell and the picture, and copied 4 bytes per pixel. The
  // copy replaces the atlas pixels rather than blending with them.
  const int W = std::min(Cell.Width, Picture.Width), H = std::min(Cell.Height, Picture.Height);
  for (int Y = 0; Y < H; ++Y)
    std::copy_n(Picture.At(0, Y), std::size_t(W) * 4, Atlas.At(Cell.Left, Cell.Top + Y));
}

void OverBlack(const std::uint8_t* Pixel, double Coverage, std::uint8_t* Out) {
  const double Alpha = Pixel[3] / 255.0;
  // Composites the pixel over black that covers Coverage of the area. At alpha 0.5 and full
  // coverage, Total is 1 and the colour is halved. A Total of zero leaves Out untouched.
  const double Total = Alpha + Coverage * (1 - Alpha);
  if (Total <= 0) return;
  // Black adds nothing to the colour: only the pixel's own share remains.
  for (int Channel = 0; Channel < 3; ++Channel)
    Out[Channel] = static_cast<std::uint8_t>(std::lround(Pixel[Channel] * Alpha / Total));
  Out[3] = static_cast<std::uint8_t>(std::lround(Total * 255));
}

void RoundedRectangle(cairo_t* Cr, double X, double Y, double Width, double Height, double Radius) {
  // The radius is clamped to half the shorter side so opposite corners never overlap. The arcs
  // then run clockwise from the top right.
  Radius = std::min({Radius, Width / 2, Height / 2});
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, X + Width - Radius, Y + Radius, Radius, -M_PI / 2, 0);
  cairo_arc(Cr, X + Width - Radius, Y + Height - Radius, Radius, 0, M_PI / 2);
  cairo_arc(Cr, X + Radius, Y + Height - Radius, Radius, M_PI / 2, M_PI);
  cairo_arc(Cr, X + Radius, Y + Radius, Radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(Cr);
}

void Ellipse(cairo_t* Cr, double X, double Y, double RadiusX, double RadiusY) {
  cairo_save(Cr);
  cairo_translate(Cr, X, Y);
  // cairo stores path points in device space, so the scaled unit circle keeps its elliptical shape
  // after the restore.
  cairo_scale(Cr, RadiusX, RadiusY);
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(Cr);
}

void LeafPath(cairo_t* Cr, double X, double Y, double Length, double Width, double Angle) {
  cairo_save(Cr);
  cairo_translate(Cr, X, Y);
  cairo_rotate(Cr, Angle);
  cairo_move_to(Cr, 0, 0);
  // Two mirrored curves run from the base at the origin to the tip Length away along Angle, which
  // is given in radians.
  cairo_curve_to(Cr, Length * 0.3, -Width, Length * 0.75, -Width * 0.8, Length, 0);
  cairo_curve_to(Cr, Length * 0.75, Width * 0.8, Length * 0.3, Width, 0, 0);
  cairo_close_path(Cr);
  cairo_restore(Cr);
}

void InCell(cairo_t* Cr, const TRect& Cell, double Scale, const std::function<void()>& Draw) {
  cairo_save(Cr);
  cairo_rectangle(Cr, Cell.Left, Cell.Top, Cell.Width, Cell.Height);
  // The clip keeps Draw inside its cell. Clearing the path first means Draw starts with no
  // leftover segments, and the restore drops both the clip and the transform.
  cairo_clip(Cr);
  cairo_translate(Cr, Cell.Left, Cell.Top);
  cairo_scale(Cr, Scale, Scale);
  cairo_new_path(Cr);
  Draw();
  cairo_restore(Cr);
}

// --- random numbers and noise --------------------------------------------------------------

std::uint64_t TRandom::Next() {
  // Advances State by a fixed odd step, then mixes it with two xor-shift-multiply rounds and a
  // final xor-shift.
  std::uint64_t Z = (State += 0x9E3779B97F4A7C15ull);
  Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
  Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
  return Z ^ (Z >> 31);
}

double TRandom::Uniform() {
  // The top 53 bits scaled by 2^-53 give a double in [0, 1) with every step exact.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double TRandom::Range(double Low, double High) {
  return Low + (High - Low) * Uniform();
}

int TRandom::Int(int Low, int High) {
  // The span is worked out in 64 bits, so High - Low + 1 cannot overflow int. For Low -3 and High
  // 3, Span is 7 and the results run from -3 to 3.
  const auto Span = static_cast<std::uint64_t>(static_cast<std::int64_t>(High) - Low + 1);
  return static_cast<int>(Low + static_cast<std::int64_t>(Next() % Span));
}

namespace {

double LatticeValue(std::int32_t X, std::int32_t Y, std::uint32_t Seed) {
  // Hashes the lattice point and the seed into 24 bits, which are scaled to 0..1. The same inputs
  // always give the same value.
  std::uint32_t H = static_cast<std::uint32_t>(X) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(Y) * 0xD8163841u ^ Seed * 0xCB1AB31Fu;
  H ^= H >> 15;
  H *= 0x2C1B3C6Du;
  H ^= H >> 12;
  H *= 0x297A2D39u;
  H ^= H >> 15;
  return (H & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

}  // namespace

double Noise(double X, double Y, std::uint32_t Seed) {
  const double FloorX = std::floor(X), FloorY = std::floor(Y);
  const auto IX = static_cast<std::int32_t>(FloorX), IY = static_cast<std::int32_t>(FloorY);
  // Value noise: the four corner values are blended with eased weights. At X = 2.25, IX is 2 and
  // TX is 0.15625; floor makes negative inputs work too, so -0.5 gives IX = -1 and a fraction of
  // 0.5.
  const double TX = SmoothStep(X - FloorX), TY = SmoothStep(Y - FloorY);
  const double A = LatticeValue(IX, IY, Seed), B = LatticeValue(IX + 1, IY, Seed);
  const double C = LatticeValue(IX, IY + 1, Seed), D = LatticeValue(IX + 1, IY + 1, Seed);
  return (A + (B - A) * TX) + ((C + (D - C) * TX) - (A + (B - A) * TX)) * TY;
}

double FractalNoise(double X, double Y, std::uint32_t Seed, int Octaves) {
  double Sum = 0, Weight = 1, Total = 0, Frequency = 1;
  for (int Octave = 0; Octave < Octaves; ++Octave) {
    // Each octave doubles the frequency, halves the weight and uses its own seed. Dividing by
    // Total keeps the sum in 0..1; for three octaves the weights 1, 0.5 and 0.25 add up to 1.75.
    Sum += Noise(X * Frequency, Y * Frequency, Seed + static_cast<std::uint32_t>(Octave) * 7919u) *
           Weight;
    Total += Weight;
    Weight *= 0.5;
    Frequency *= 2.0;
  }
  return Sum / Total;
}

namespace {

// Maps font units (y up) onto the canvas (y down) while FreeType walks a glyph outline.
struct TOutlineWalk {
  cairo_t* Cr;
  double OriginX, OriginY, Scale;
  double X(const FT_Vector* Point) const { return OriginX + static_cast<double>(Point->x) * Scale; }
  // Font units point up, so y is subtracted from the baseline.
  double Y(const FT_Vector* Point) const { return OriginY - static_cast<double>(Point->y) * Scale; }
};

int MoveTo(const FT_Vector* To, void* User) {
  const auto* Walk = static_cast<const TOutlineWalk*>(User);
  // Closes the previous contour before a new one starts. Returning 0 lets FreeType carry on with
  // the walk.
  cairo_close_path(Walk->Cr);
  cairo_move_to(Walk->Cr, Walk->X(To), Walk->Y(To));
  return 0;
}

int LineTo(const FT_Vector* To, void* User) {
  const auto* Walk = static_cast<const TOutlineWalk*>(User);
  cairo_line_to(Walk->Cr, Walk->X(To), Walk->Y(To));
  return 0;
}

// A quadratic segment raised to the cubic that cairo draws.
int ConicTo(const FT_Vector* Control, const FT_Vector* To, void* User) {
  const auto* Walk = static_cast<const TOutlineWalk*>(User);
  double X0 = 0, Y0 = 0;
  cairo_get_current_point(Walk->Cr, &X0, &Y0);
  const double Cx = Walk->X(Control), Cy = Walk->Y(Control);
  const double X3 = Walk->X(To), Y3 = Walk->Y(To);
  // Raising a quadratic to a cubic puts each control point two thirds of the way from an end
  // toward the quadratic control point. From (0, 0) with control (3, 3) to (6, 0), this gives (2,
  // 2) and (4, 2).
  cairo_curve_to(Walk->Cr, X0 + 2.0 / 3.0 * (Cx - X0), Y0 + 2.0 / 3.0 * (Cy - Y0),
                 X3 + 2.0 / 3.0 * (Cx - X3), Y3 + 2.0 / 3.0 * (Cy - Y3), X3, Y3);
  return 0;
}

int CubicTo(const FT_Vector* Control1, const FT_Vector* Control2, const FT_Vector* To, void* User) {
  const auto* Walk = static_cast<const TOutlineWalk*>(User);
  cairo_curve_to(Walk->Cr, Walk->X(Control1), Walk->Y(Control1), Walk->X(Control2),
                 Walk->Y(Control2), Walk->X(To), Walk->Y(To));
  return 0;
}

}  // namespace

// --- fonts ----------------------------------------------------------------------------

TFontFace::TFontFace(const std::string& FileName) {
  if (FT_Init_FreeType(&Library) != 0) throw std::runtime_error("Cannot start FreeType");
  if (FT_New_Face(Library, FileName.c_str(), 0, &FaceRecord) != 0) {
    // The destructor does not run when the constructor throws, so the library is released here.
    FT_Done_FreeType(Library);
    throw std::runtime_error("Cannot open the font file " + FileName +
                             " (is fonts-dejavu-core installed?)");
  }
}

TFontFace::~TFontFace() {
  FT_Done_Face(FaceRecord);
  FT_Done_FreeType(Library);
}

double TOutlineFont::Advance(char Letter, double Size) const {
  const FT_UInt Glyph = FT_Get_Char_Index(Font.Face(), static_cast<unsigned char>(Letter));
  // Without scaling the advance is in font units, then scaled by Size over units_per_EM: 1229
  // units at 2048 per EM and Size 20 give about 12. A glyph that fails to load gives 0.
  if (FT_Load_Glyph(Font.Face(), Glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return 0;
  return static_cast<double>(Font.Face()->glyph->advance.x) * Size / Font.Face()->units_per_EM;
}

double TOutlineFont::Width(const std::string& Text, double Size, double Tracking) const {
  double Total = 0;
  for (char Letter : Text)
    Total += Advance(Letter, Size) + Tracking;
  // Tracking goes only between letters, so one Tracking is taken off the end. "ab" is its two
  // advances plus one Tracking.
  return Text.empty() ? 0 : Total - Tracking;
}

void TOutlineFont::AppendPath(cairo_t* Cr, const std::string& Text, double X, double Baseline,
                              double Size, double Tracking) const {
  // No shift or delta is applied, so FreeType passes outline points unchanged to the callbacks.
  const FT_Outline_Funcs Funcs{&MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0};
  const double Scale = Size / Font.Face()->units_per_EM;
  double Pen = X;
  for (char Letter : Text) {
    const FT_UInt Glyph = FT_Get_Char_Index(Font.Face(), static_cast<unsigned char>(Letter));
    if (FT_Load_Glyph(Font.Face(), Glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
    TOutlineWalk Walk{Cr, Pen, Baseline, Scale};
    // Each glyph gets its own sub-path, closed after the walk, and the pen moves on by the advance
    // plus Tracking. A glyph that fails to load is skipped without moving the pen.
    cairo_new_sub_path(Cr);
    FT_Outline_Decompose(&Font.Face()->glyph->outline, &Funcs, &Walk);
    cairo_close_path(Cr);
    Pen += static_cast<double>(Font.Face()->glyph->advance.x) * Scale + Tracking;
  }
}

void TOutlineFont::AppendCentred(cairo_t* Cr, const std::string& Text, double CentreX,
                                 double Baseline, double Size, double Tracking) const {
  // Starts half of the measured width to the left of CentreX.
  AppendPath(Cr, Text, CentreX - Width(Text, Size, Tracking) / 2, Baseline, Size, Tracking);
}

}  // namespace Assets
