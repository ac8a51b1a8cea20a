// Sheet.cpp -- the review contact sheet: every generated texture on one picture, each on a
// checkerboard (so transparency shows) with its segments outlined and its name below.
#include <algorithm>
#include <cmath>

#include "Kit/Canvas.h"
#include "Kit/Output.h"

namespace Assets {

namespace {

// Tiles per row; the row count follows from the number of entries.
constexpr int kColumns = 6;
constexpr int kTileSide = 360;  // the largest side of a texture on the sheet
constexpr int kLabelHeight = 28;
// Gap around the sheet and between tiles.
constexpr int kMargin = 16;

// Fills Width x Height with 12-unit squares of two alternating greys, trimming the last column and
// row; a width of 30 gives squares 12, 12 and 6 wide.
void Checkerboard(cairo_t* Cr, double Width, double Height) {
  constexpr double Square = 12;
  for (int Row = 0; Row * Square < Height; ++Row)
    for (int Column = 0; Column * Square < Width; ++Column) {
      const double Grey = (Row + Column) % 2 ? 0.82 : 0.68;
      cairo_set_source_rgb(Cr, Grey, Grey, Grey);
      cairo_rectangle(Cr, Column * Square, Row * Square, std::min(Square, Width - Column * Square),
                      std::min(Square, Height - Row * Square));
      cairo_fill(Cr);
    }
}

void DrawTile(cairo_t* Cr, const TOutlineFont& Font, const TSheetEntry& Entry, double X, double Y) {
  const TPicture& Picture = Entry.Picture;
  // Shrinks only: a 720 x 360 picture gets Scale 0.5 and fills 360 x 180, while pictures within
  // 360 keep their size; the tile is then centred in its square.
  const double Scale = std::min(1.0, double(kTileSide) / std::max(Picture.Width, Picture.Height));
  const double Width = Picture.Width * Scale, Height = Picture.Height * Scale;
  cairo_save(Cr);
  cairo_translate(Cr, X + (kTileSide - Width) / 2, Y + (kTileSide - Height) / 2);
  Checkerboard(Cr, Width, Height);

  // Copies the pixels into a canvas so cairo can paint them as a surface.
  TCanvas Source(Picture.Width, Picture.Height);
  Source.Put(Picture);
  cairo_save(Cr);
  cairo_scale(Cr, Scale, Scale);
  cairo_set_source_surface(Cr, Source.Surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_GOOD);
  cairo_paint(Cr);
  cairo_restore(Cr);

  cairo_set_line_width(Cr, 1);
  cairo_set_source_rgba(Cr, 1, 0, 0.2, 0.55);
  for (const TRect& Segment : Entry.Segments) {
    // The half-unit offset puts the one-unit line on pixel centres and the minus one keeps it
    // inside the segment; tiny segments still get a one-unit box.
    cairo_rectangle(Cr, Segment.Left * Scale + 0.5, Segment.Top * Scale + 0.5,
                    std::max(1.0, Segment.Width * Scale - 1),
                    std::max(1.0, Segment.Height * Scale - 1));
    cairo_stroke(Cr);
  }
  cairo_restore(Cr);

  cairo_set_source_rgb(Cr, 0.1, 0.1, 0.1);
  const std::string Label =
      Entry.Name + "  " + std::to_string(Picture.Width) + " x " + std::to_string(Picture.Height) +
      (Entry.Segments.empty() ? "" : "  (" + std::to_string(Entry.Segments.size()) + ")");
  Font.AppendPath(Cr, Label, X, Y + kTileSide + 18, 14);
  cairo_fill(Cr);
}

}  // namespace

// Sorts by name so the layout does not depend on the order generators finished; Count is at least
// 1, so an empty list still gives one row, and 13 entries give 3 rows on a sheet 2272 units wide.
TPicture ContactSheet(std::vector<TSheetEntry> Entries) {
  std::sort(Entries.begin(), Entries.end(),
            [](const auto& A, const auto& B) { return A.Name < B.Name; });
  const int Count = std::max<int>(1, static_cast<int>(Entries.size()));
  const int Rows = (Count + kColumns - 1) / kColumns;
  const int TileWidth = kTileSide + kMargin, TileHeight = kTileSide + kLabelHeight + kMargin;
  TCanvas Sheet(kMargin + kColumns * TileWidth, kMargin + Rows * TileHeight);
  cairo_t* Cr = Sheet.Cr();
  const TOutlineFont Font(FontFiles::kSansBold);
  cairo_set_source_rgb(Cr, 0.96, 0.95, 0.92);
  cairo_paint(Cr);
  for (std::size_t Index = 0; Index < Entries.size(); ++Index) {
    const int Column = static_cast<int>(Index) % kColumns, Row = static_cast<int>(Index) / kColumns;
    DrawTile(Cr, Font, Entries[Index], kMargin + Column * TileWidth, kMargin + Row * TileHeight);
  }
  return Sheet.Picture();
}

}  // namespace Assets
