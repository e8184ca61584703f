// A frame must release every drawing object it makes: drawn ten thousand times, a figure
// with every kind of drawing leaves the surface's own count where it started.
#include "win32/gdi_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/figure_renderer.h"
#include "support/sample_figure.h"
#include "win32/back_buffer.h"
#include "win32/gdi_bitmap_maker.h"

namespace quill {
namespace {

std::vector<std::uint8_t> Snapshot(BackBuffer& buffer) {
  ::GdiFlush();
  const std::uint8_t* first = buffer.Row(0);
  return std::vector<std::uint8_t>(first, first + buffer.Stride() * buffer.Height());
}

TEST(DrawFigureOnGdi, TenThousandFramesLeakNothing) {
  BackBuffer buffer(320, 240);
  ASSERT_TRUE(buffer.Valid());
  GdiSurface surface(buffer.Dc());
  GdiBitmapMaker maker;
  Body body;
  test::BuildSampleFigure(body, 24, maker);
  ASSERT_TRUE(body.bitmaps[0].image && body.bitmaps[0].mask);

  const Rect box{0, 0, 320, 240};
  const HGDIOBJ penBefore = ::GetCurrentObject(buffer.Dc(), OBJ_PEN);
  const HGDIOBJ brushBefore = ::GetCurrentObject(buffer.Dc(), OBJ_BRUSH);
  const DWORD gdiObjectsBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  std::string problem;
  ASSERT_TRUE(DrawFigure(surface, box, body, &problem)) << problem;
  const std::vector<std::uint8_t> first = Snapshot(buffer);
  // The bitmap's disc shows somewhere.
  bool discShown = false;
  for (int y = 0; y < buffer.Height() && !discShown; ++y)
    for (int x = 0; x < buffer.Width() && !discShown; ++x)
      discShown = buffer.Pixel(x, y) == MakeColour(255, 200, 0);
  EXPECT_TRUE(discShown);

  const int start = surface.LiveObjects();
  EXPECT_EQ(start, 0);
  for (int frame = 1; frame < 10000; ++frame) {
    ASSERT_TRUE(DrawFigure(surface, box, body, nullptr));
    ASSERT_EQ(surface.LiveObjects(), start) << "after frame " << frame;
  }
  EXPECT_EQ(surface.FailedDeletes(), 0);
  // A leak that exhausted the handle table would change the picture.
  EXPECT_TRUE(Snapshot(buffer) == first);
  EXPECT_EQ(::GetCurrentObject(buffer.Dc(), OBJ_PEN), penBefore);
  EXPECT_EQ(::GetCurrentObject(buffer.Dc(), OBJ_BRUSH), brushBefore);
  EXPECT_EQ(::GetGraphicsMode(buffer.Dc()), GM_ADVANCED);
  // Wine reports 0 here; on Windows this catches a leak the surface cannot see.
  EXPECT_LE(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), gdiObjectsBefore);
}

}  // namespace
}  // namespace quill
