/*
 * Compares FillSpan and FillCanvasRect with a plain per-pixel condition on 10 x 10 canvases, a new
 * one for each case. A span includes both its ends, while a rectangle leaves out its right column
 * and bottom row. The last test uses canvases without pixels.
 */
#include "raster/span_fill.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "guarded_canvas.h"

namespace quill {
namespace {

using test::GuardedCanvas;
using test::kInk;

TEST(FillSpan, SetsTheRunCutToTheCanvasAndNothingElse) {
  struct Case {
    int y, first, last;
  };
  // {5, 6, 6} sets one pixel and {5, 6, 5} none, as the ends are inclusive; {9, 7, 30} is cut to
  // columns 7 to 9.
  const Case cases[] = {{3, 2, 5},
                        {0, -4, 2},
                        {9, 7, 30},
                        {4, INT_MIN, INT_MAX},
                        {5, 6, 6},
                        {5, 6, 5},
                        {-1, 0, 9},
                        {10, 0, 9},
                        {INT_MIN, INT_MIN, INT_MAX},
                        {INT_MAX, 0, 9},
                        {2, INT_MAX, INT_MIN},
                        {7, -9, -1},
                        {7, 10, INT_MAX}};
  for (const Case& c : cases) {
    GuardedCanvas canvas(10, 10);
    FillSpan(canvas.canvas(), c.y, c.first, c.last, kInk);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(canvas.Set(x, y), y == c.y && x >= c.first && x <= c.last)
            << "row " << c.y << " from " << c.first << " to " << c.last << " at " << x << "," << y;
    EXPECT_TRUE(canvas.GuardsIntact());
  }
}

TEST(FillCanvasRect, SetsTheHalfOpenRectangleCutToTheCanvas) {
  // Reversed edges mean empty and are not swapped: {6, 2, 3, 8} sets nothing. The full int range
  // has a width that overflows int, so edges must be clipped before they are subtracted.
  const Rect cases[] = {{2, 3, 5, 7},
                        {-5, -5, 3, 2},
                        {8, 8, 40, 40},
                        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                        {4, 4, 4, 9},
                        {6, 2, 3, 8},
                        {0, 9, 10, 2},
                        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                        {INT_MIN, 0, INT_MIN + 1, 10},
                        {10, 0, INT_MAX, 10}};
  for (const Rect& r : cases) {
    GuardedCanvas canvas(10, 10);
    EXPECT_LT(test::SecondsFor([&] { FillCanvasRect(canvas.canvas(), r, kInk); }),
              test::kHostileSeconds);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(canvas.Set(x, y), x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            << r.left << "," << r.top << "," << r.right << "," << r.bottom << " at " << x << ","
            << y;
    EXPECT_TRUE(canvas.GuardsIntact());
  }
}

TEST(FillSpan, AnEmptyCanvasIsNeverWritten) {
  PixelCanvas none;
  FillSpan(none, 0, 0, 10, kInk);
  FillCanvasRect(none, Rect{0, 0, 10, 10}, kInk);
  std::uint32_t one = 0;
  // This canvas points at real memory, so a check for a null pointer alone would not be enough: a
  // write that ignores the zero size would change one.
  PixelCanvas zeroWide{&one, 0, 1, 1};
  FillSpan(zeroWide, 0, 0, 10, kInk);
  FillCanvasRect(zeroWide, Rect{0, 0, 10, 10}, kInk);
  EXPECT_EQ(one, 0u);
}

}  // namespace
}  // namespace quill
