// A frame must release every drawing object it makes: drawn ten thousand times, a figure
// with every kind of drawing leaves the surface's own count, and the process's count of live
// drawing objects, where they started.
#include "win32/back_buffer_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/figure_renderer.h"
#include "handle_census.h"
#include "support/sample_figure.h"
#include "draw/cairo_bitmap_maker.h"
#include "win32/back_buffer.h"

namespace quill {
namespace {

std::vector<std::uint8_t> Snapshot(BackBuffer& buffer) {
  ::GdiFlush();
  const std::uint8_t* first = buffer.Row(0);
  return std::vector<std::uint8_t>(first, first + buffer.Stride() * buffer.Height());
}

TEST(DrawFigureOnABackBuffer, TenThousandFramesLeakNothing) {
  BackBuffer buffer(320, 240);
  ASSERT_TRUE(buffer.Valid());
  BackBufferSurface backBuffer(buffer);
  DrawingSurface& surface = backBuffer.Surface();
  CairoBitmapMaker maker;
  Body body;
  test::BuildSampleFigure(body, 24, maker);
  ASSERT_TRUE(body.bitmaps[0].image && body.bitmaps[0].mask);

  const Rect box{0, 0, 320, 240};
  const HGDIOBJ penBefore = ::GetCurrentObject(buffer.Dc(), OBJ_PEN);
  const HGDIOBJ brushBefore = ::GetCurrentObject(buffer.Dc(), OBJ_BRUSH);
  std::string problem;
  ASSERT_TRUE(DrawFigure(surface, box, body, &problem)) << problem;
  const std::vector<std::uint8_t> first = Snapshot(buffer);
  // The bitmap's disc shows somewhere.
  bool discShown = false;
  for (int y = 0; y < buffer.Height() && !discShown; ++y)
    for (int x = 0; x < buffer.Width() && !discShown; ++x)
      discShown = buffer.Pixel(x, y) == MakeColour(255, 200, 0);
  EXPECT_TRUE(discShown);

  const int start = backBuffer.LiveObjects();
  EXPECT_EQ(start, 0);
  const test::HandleCensus before = test::TakeHandleCensus();
  for (int frame = 1; frame < 10000; ++frame) {
    ASSERT_TRUE(DrawFigure(surface, box, body, nullptr));
    ASSERT_EQ(backBuffer.LiveObjects(), start) << "after frame " << frame;
  }
  EXPECT_EQ(backBuffer.FailedDeletes(), 0);
  // A leak that exhausted the handle table would change the picture.
  EXPECT_TRUE(Snapshot(buffer) == first);
  EXPECT_EQ(::GetCurrentObject(buffer.Dc(), OBJ_PEN), penBefore);
  EXPECT_EQ(::GetCurrentObject(buffer.Dc(), OBJ_BRUSH), brushBefore);
  // GDI's own count catches a leak the surface cannot see, such as a delete it counted but
  // GDI never made.
  EXPECT_EQ(test::TakeHandleCensus().gdiObjects, before.gdiObjects);
}

}  // namespace
}  // namespace quill
