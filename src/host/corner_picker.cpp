/*
 * Works out, from a control's client size, where the pictured screen and its four corner boxes
 * lie, and which box holds a point. Every box is derived from PicturedScreen, so positions scale
 * with the control while the boxes keep their fixed tile size. Corner marks are turned into tile
 * positions and cleaned up separately, and no state is kept between calls.
 */
#include "host/corner_picker.h"

#include <cstdint>

namespace quill {

namespace {

// The picture's screen lies at (16, 17)-(168, 130) of a 184 × 170 cell; 64-bit products keep
// any client size from overflowing.
int Scale(int size, int at, int of) {
  // Multiplying before dividing keeps the fraction: a width of 368 gives 368 * 16 / 184 = 32.
  return static_cast<int>(static_cast<std::int64_t>(size) * at / of);
}

bool Contains(const Rect& box, int x, int y) {
  return box.left <= x && x < box.right && box.top <= y && y < box.bottom;
}

}  // namespace

Rect PicturedScreen(int width, int height) {
  return {Scale(width, 16, kMonitorCellWidth), Scale(height, 17, kMonitorCellHeight),
          Scale(width, 168, kMonitorCellWidth), Scale(height, 130, kMonitorCellHeight)};
}

Rect CornerBox(int width, int height, int corner) {
  const Rect screen = PicturedScreen(width, height);
  const int right = screen.right - kCornerTileWidth;
  const int bottom = screen.bottom - kCornerTileHeight;
  switch (corner) {
    case 1:
      return {screen.left, screen.top, screen.left + kCornerTileWidth,
              screen.top + kCornerTileHeight};
    case 2:
      return {right, screen.top, screen.right, screen.top + kCornerTileHeight};
    case 3:
      return {right, bottom, screen.right, screen.bottom};
    case 4:
      return {screen.left, bottom, screen.left + kCornerTileWidth, screen.bottom};
    default:
      return screen;
  }
}

int CornerAt(int width, int height, int x, int y) {
  // In a control too small to keep the boxes apart they overlap, and the lowest corner number
  // wins.
  for (int corner = 1; corner <= static_cast<int>(kCornerCount); ++corner) {
    if (Contains(CornerBox(width, height, corner), x, y)) return corner;
  }
  return kNoCorner;
}

int CornerTileTop(char state) {
  switch (state) {
    case kCornerShowNow:
      return kCornerTileHeight;
    case kCornerNever:
      return 2 * kCornerTileHeight;
    default:
      return 0;
  }
}

CornerStates NormalisedCorners(const char* text) {
  CornerStates states;
  states.fill(kCornerDefault);
  // A null text skips the loop and gives four default marks.
  for (std::size_t i = 0; text && i < kCornerCount && text[i]; ++i) {
    if (text[i] == kCornerShowNow || text[i] == kCornerNever) states[i] = text[i];
  }
  return states;
}

}  // namespace quill
