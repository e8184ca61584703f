// What a back buffer really takes, smooth edges and GDI's text included, stays inside the
// bounds the tracking surface reports: many random strokes, fills, arcs, rotated bitmaps and
// captions, each drawn on black, then every pixel outside the bounds is checked to be still
// black.

#include "draw/bounds_tracking_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "draw/cairo_bitmap_maker.h"
#include "draw/caption.h"
#include "win32/back_buffer.h"
#include "win32/back_buffer_surface.h"

namespace quill {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A copy of this object carries the engine's state, so it goes on to give the same numbers as the
// one it was copied from. The test depends on this to draw a round twice.
class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  // Points reach 40 pixels past each edge, x from -40 to 360 and y from -40 to 280, so shapes cut
  // by the border and shapes wholly outside it both occur.
  PixelPoint Point() { return PixelPoint{Between(-40, kWidth + 40), Between(-40, kHeight + 40)}; }
  // The corners are not sorted: right may be less than left and bottom less than top. The ellipse,
  // arc and bitmap cases pass such boxes on as they are.
  Rect Box() {
    const PixelPoint a = Point();
    const PixelPoint b = Point();
    return Rect{a.x, a.y, b.x, b.y};
  }

 private:
  std::mt19937 engine_;
};

// The first pixel outside bounds that both drawings of the same calls left not black, or none:
// a pixel only one of them left is the device's noise, not a fault of the bounds.
bool FindStray(BackBuffer& first, BackBuffer& second, const Rect& bounds, int& strayX,
               int& strayY) {
  ::GdiFlush();
  // The rows are read straight from memory, so GDI's batched calls have to be finished by the
  // flush above first.
  for (int y = 0; y < first.Height(); ++y) {
    const std::uint8_t* a = first.Row(y);
    const std::uint8_t* b = second.Row(y);
    for (int x = 0; x < first.Width(); ++x) {
      // The right and bottom edges are outside the bounds. Empty bounds skip no pixel, so a round
      // that reports nothing drawn must have left the whole picture black.
      if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) continue;
      const int i = x * 4;
      // Only the three colour bytes of the four count; the last byte may hold anything.
      if ((a[i] | a[i + 1] | a[i + 2]) && (b[i] | b[i + 1] | b[i + 2])) {
        strayX = x;
        strayY = y;
        return true;
      }
    }
  }
  return false;
}

// Draws one round's random call on black and returns its bounds.
Rect DrawRound(int round, DrawingSurface& device, const DrawingObject& bitmap, Random& random) {
  // The black fill goes to the device itself, before the tracker exists. Drawn through the tracker
  // it would widen the bounds to the whole picture and no pixel could be found outside them.
  device.FillRect(Rect{0, 0, kWidth, kHeight}, device.GetStockObject(StockObject::blackBrush));
  BoundsTrackingSurface surface(device, Rect{0, 0, kWidth, kHeight});
  // Seven is odd, so a kind meets both fill modes in turn: the polygon is drawn with alternate in
  // round 2 and with winding in round 9.
  const int kind = round % 7;
  const SurfaceObject pen = random.Between(0, 5) == 0
                                ? surface.CreateNullPen()
                                : surface.CreatePen(random.Between(0, 45), MakeColour(255, 255, 0));
  const SurfaceObject brush = surface.CreateSolidBrush(MakeColour(0, 255, 255));
  const SurfaceObject oldPen = surface.SelectObject(pen);
  const SurfaceObject oldBrush = surface.SelectObject(brush);
  surface.SetPolyFillMode(round % 2 ? FillMode::winding : FillMode::alternate);
  PixelPoint points[6];
  const int count = random.Between(1, 6);
  // With a count of 1 or 2 the polyline and polygon are degenerate. The first point is set in any
  // case, which the line and arc rely on.
  for (int i = 0; i < count; ++i) points[i] = random.Point();
  switch (kind) {
    case 0:
      surface.Line(points[0].x, points[0].y, random.Between(-40, 360), random.Between(-40, 280));
      break;
    case 1:
      surface.Polyline(points, count);
      break;
    case 2:
      surface.Polygon(points, count);
      break;
    case 3: {
      surface.Ellipse(random.Box());
      break;
    }
    case 4: {
      const Rect box = random.Box();
      surface.Arc(box, points[0].x, points[0].y, random.Between(-40, 360),
                  random.Between(-40, 280));
      break;
    }
    case 5: {
      // A figure image turned about its centre, as the renderer turns one.
      const Rect dest = random.Box();
      const double angle = random.Between(0, 359) * 3.14159265358979 / 180;
      const float c = static_cast<float>(std::cos(angle));
      const float s = static_cast<float>(std::sin(angle));
      const float cx = (dest.left + dest.right) / 2.0f;
      const float cy = (dest.top + dest.bottom) / 2.0f;
      surface.SetAdvancedGraphicsMode();
      // The last two terms keep the centre in place. For a quarter turn about (100, 50), c is 0
      // and s is 1, so the offsets are 150 and -50: (100, 50) maps to itself and (110, 50) to
      // (100, 60).
      surface.SetWorldTransform({c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c});
      surface.BeginBitmapCopies();
      surface.StretchBitmap(bitmap, dest, RasterOp::copy);
      surface.EndBitmapCopies();
      // The device outlives this round, and a rotation left in force would also turn what the next
      // round draws.
      surface.SetWorldTransform({});
      break;
    }
    case 6: {
      std::string name;
      const int letters = random.Between(1, 30);
      // Indexes 8, 17 and 26 are spaces, giving the caption places to break; the other letters
      // take any code from 33 to 255, beyond ASCII too.
      for (int i = 0; i < letters; ++i)
        name += static_cast<char>(i % 9 == 8 ? ' ' : random.Between(33, 255));
      const Rect box = random.Box();
      DrawCaption(surface, random.Between(5, 90),
                  Rect{std::min(box.left, box.right), std::min(box.top, box.bottom),
                       std::max(box.left, box.right), std::max(box.top, box.bottom)},
                  name);
      break;
    }
  }
  // The old objects go back first because the back buffer's surface refuses to delete a selected
  // pen, and the test ends by expecting no live objects.
  surface.SelectObject(oldPen);
  surface.SelectObject(oldBrush);
  surface.DeleteObject(pen);
  surface.DeleteObject(brush);
  return surface.Bounds();
}

TEST(BoundsTrackingBackBuffer, NothingDrawnFallsOutsideTheBounds) {
  BackBuffer first(kWidth, kHeight);
  BackBuffer second(kWidth, kHeight);
  ASSERT_TRUE(first.Valid() && second.Valid());
  BackBufferSurface firstBuffer(first);
  BackBufferSurface secondBuffer(second);
  DrawingSurface& firstSurface = firstBuffer.Surface();
  DrawingSurface& secondSurface = secondBuffer.Surface();
  CairoBitmapMaker maker;
  // All 35 pixels have one colour that is not black, so a copied pixel that lands outside the
  // bounds shows up.
  PixelImage picture{7, 5, std::vector<Colour>(35, MakeColour(200, 100, 50))};
  const std::unique_ptr<DrawingObject> bitmap = maker.MakeImage(picture);
  ASSERT_NE(bitmap, nullptr);
  // The seed is fixed, so a failing round number leads to the same drawing on the next run.
  Random random(20261218);
  for (int round = 0; round < 400; ++round) {
    // The copy is taken before the first drawing uses any numbers. Taken later, the second buffer
    // would get a different shape and the comparison would mean nothing.
    Random again = random;
    const Rect bounds = DrawRound(round, firstSurface, *bitmap, random);
    EXPECT_EQ(DrawRound(round, secondSurface, *bitmap, again), bounds);
    int x = 0, y = 0;
    ASSERT_FALSE(FindStray(first, second, bounds, x, y))
        << "round " << round << ": pixel (" << x << ", " << y << ") outside [" << bounds.left
        << ", " << bounds.top << ", " << bounds.right << ", " << bounds.bottom << ")";
  }
  EXPECT_EQ(firstBuffer.LiveObjects(), 0);
  EXPECT_EQ(secondBuffer.LiveObjects(), 0);
}

}  // namespace
}  // namespace quill
