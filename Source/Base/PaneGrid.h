// PaneGrid.h -- where the 5 x 5 panes of a town lie: the diamond grid's sizes, the centre of
// pane (row, column) in the centre-origin design space, the pane picture's frame and the depth
// order of the panes. The screens, the data generator and the tests all place panes through it.
#pragma once

namespace PaneGrid {

inline constexpr int Rows = 5;  // rows and columns are numbered 0..4
inline constexpr int Columns = 5;

// A pane's ground is a diamond 252 wide and 126 high; neighbours touch along the diagonal edges.
inline constexpr int HalfWidth = 126;
inline constexpr int HalfHeight = 63;
inline constexpr int Width = 2 * HalfWidth;
inline constexpr int Height = 2 * HalfHeight;

// A point of the design space (x to the right, y downward, origin at the centre of the screen).
struct TGridPoint {
  int X = 0;
  int Y = 0;
};

// The centre of pane (Row, Column)'s diamond: (4, 0) at the top, (0, 4) at the bottom, (0, 0) at
// the left and (4, 4) at the right; (2, 2) lies at the origin.
constexpr TGridPoint Centre(int Row, int Column) {
  return {(Row + Column - (Rows - 1)) * HalfWidth, (Column - Row) * HalfHeight};
}

// A pane picture (one frame of a pane texture) is 252 x 152 units: the ground diamond with room
// above it for what stands on it. The diamond's centre lies at (126, 89) of the frame, so the
// frame's own centre is 13 units above the diamond's.
inline constexpr int PictureWidth = Width;
inline constexpr int PictureHeight = 152;
inline constexpr int PictureCentreX = HalfWidth;
inline constexpr int PictureCentreY = PictureHeight - HalfHeight;
inline constexpr int PictureRaise = PictureCentreY - PictureHeight / 2;

// The map picture under the grid is 1280 x 640; its centre is the centre of pane (2, 2).
inline constexpr int MapWidth = 1280;
inline constexpr int MapHeight = 640;

// The depth of pane (Row, Column)'s control: 100 on the top diagonal to 180 on the bottom one, so
// that panes nearer the viewer are drawn over those behind.
constexpr int Z(int Row, int Column) {
  return 140 + 10 * (Column - Row);
}

}  // namespace PaneGrid
