#pragma once
// What the hot-corner picker shows and where: a monitor picture stretched over the control,
// its pictured screen, a 24 x 22 box in each corner of that screen for the corner's state,
// and the corner string read as four states.

#include <array>

#include "geometry/pixel_geometry.h"
#include "host/host_settings.h"

namespace quill {

// The picture's cells and tiles, in its own pixels.
constexpr int kMonitorCellWidth = 184;
constexpr int kMonitorCellHeight = 170;
constexpr int kCornerTileLeft = 2 * kMonitorCellWidth;
constexpr int kCornerTileWidth = 24;
constexpr int kCornerTileHeight = 22;

// Corners are numbered 1 to 4 in the order of the corner string: top-left, top-right,
// bottom-right, bottom-left. 0 is none.
constexpr int kNoCorner = 0;

using CornerStates = std::array<char, kCornerCount>;

// The pictured screen in a control of width × height client pixels.
Rect PicturedScreen(int width, int height);
// Corner 1 to 4's box; any other number gives the pictured screen.
Rect CornerBox(int width, int height, int corner);
// The first corner whose box holds the point (left and top inclusive), or kNoCorner.
int CornerAt(int width, int height, int x, int y);
// The top of the tile that shows `state` in the picture's tile column.
int CornerTileTop(char state);
// The first four characters of `text`, each one that is not 'Y', 'N' or '-' (missing ones of a
// shorter text included) made '-'.
CornerStates NormalisedCorners(const char* text);

}  // namespace quill
