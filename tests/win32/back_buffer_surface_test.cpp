// A back buffer drawn as the saver draws it: shapes and bitmaps by Cairo into the DIB section's
// pixels, text by GDI into the same pixels; the shared pixel cases, and the objects both make.
#include "win32/back_buffer_surface.h"

#include <gtest/gtest.h>

#include "draw/cairo_bitmap_maker.h"
#include "support/surface_pixel_cases.h"
#include "win32/back_buffer.h"

namespace quill {
namespace {

using test::kBlue;
using test::kRed;

// A 64 x 64 back buffer and the surface that draws into it.
class BackBufferPicture : public ::testing::Test, public test::PixelPicture {
 protected:
  explicit BackBufferPicture(int width = 64, int height = 64)
      : buffer_(width, height), surface_(buffer_) {}

  DrawingSurface& Surface() override { return surface_.Surface(); }
  int Width() const override { return buffer_.Width(); }
  int Height() const override { return buffer_.Height(); }
  Colour Pixel(int x, int y) override { return buffer_.Pixel(x, y); }
  int LiveObjects() { return surface_.LiveObjects(); }

  BackBuffer buffer_;
  BackBufferSurface surface_;
  CairoBitmapMaker maker_;
};

TEST_F(BackBufferPicture, ItsPixelsHoldWhatWasDrawn) {
  ASSERT_TRUE(buffer_.Valid());
  Fill(kBlue);
  DrawingSurface& surface = Surface();
  const SurfaceObject red = surface.CreateSolidBrush(kRed);
  surface.FillRect(Rect{10, 20, 12, 21}, red);
  surface.DeleteObject(red);
  EXPECT_EQ(buffer_.Pixel(10, 20), kRed);
  EXPECT_EQ(buffer_.Pixel(11, 20), kRed);
  EXPECT_EQ(buffer_.Pixel(12, 20), kBlue);
  EXPECT_EQ(buffer_.Pixel(10, 21), kBlue);

  EXPECT_EQ(BackBuffer(5, 3).Stride(), 20);
  EXPECT_FALSE(BackBuffer(0, 3).Valid());
}

// Pens and brushes are Cairo's, fonts GDI's: both counted, and unsafe deletes refused.
TEST_F(BackBufferPicture, CountsTheObjectsItMakesAndRefusesUnsafeDeletes) {
  DrawingSurface& surface = Surface();
  const SurfaceObject pen = surface.CreatePen(2, kRed);
  const SurfaceObject nullPen = surface.CreateNullPen();
  const SurfaceObject brush = surface.CreateSolidBrush(kBlue);
  const SurfaceObject font = surface.CreateFont(FontRequest{20, 700});
  EXPECT_EQ(LiveObjects(), 4);

  const SurfaceObject oldPen = surface.SelectObject(pen);
  const SurfaceObject oldFont = surface.SelectObject(font);
  ASSERT_NE(oldFont, 0u);
  surface.DeleteObject(pen);   // still selected
  surface.DeleteObject(font);  // still selected: GDI would keep it alive unseen
  surface.DeleteObject(surface.GetStockObject(StockObject::hollowBrush));
  EXPECT_EQ(surface_.FailedDeletes(), 3);
  EXPECT_EQ(LiveObjects(), 4);

  surface.SelectObject(oldPen);
  surface.SelectObject(oldFont);
  for (SurfaceObject object : {pen, nullPen, brush, font}) surface.DeleteObject(object);
  EXPECT_EQ(LiveObjects(), 0);
  surface.DeleteObject(brush);  // twice
  EXPECT_EQ(surface_.FailedDeletes(), 4);
  EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(BackBufferPicture, MaskAndThenImageOrKeepsTheBackgroundWhereTransparent) {
  test::CheckMaskThenImageKeepsTheBackground(*this, maker_);
  EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(BackBufferPicture, WorldTransformTurnsAStretchedBitmap) {
  test::CheckWorldTransformTurnsABitmap(*this, maker_);
}

TEST_F(BackBufferPicture, EvenOddLeavesTheStarsMiddleEmptyAndWindingFillsIt) {
  test::CheckFillModesOfASelfCrossingStar(*this);
  EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(BackBufferPicture, ArcRunsCounterClockwiseOnScreenTowardSmallerAngles) {
  test::CheckArcTowardSmallerAngles(*this);
}

class BackBufferCaption : public BackBufferPicture {
 protected:
  BackBufferCaption() : BackBufferPicture(240, 100) {}
};

TEST_F(BackBufferCaption, IsCentredInItsBoxWithAShadowUpAndLeft) {
  test::CheckCaptionIsCentredWithAShadowUpAndLeft(*this, 0);
  EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(BackBufferCaption, ThatCannotFitDrawsNothing) {
  test::CheckCaptionThatCannotFitDrawsNothing(*this);
  EXPECT_EQ(LiveObjects(), 0);
  EXPECT_EQ(surface_.FailedDeletes(), 0);
}

// Figure names come from file names, where "&" is an ordinary character.
TEST_F(BackBufferCaption, AnAmpersandIsShownAsItself) {
  test::CheckAnAmpersandIsMeasuredAsItself(*this);
}

}  // namespace
}  // namespace quill
