/*
 * Checks the drawing surfaces by reading pixels back from a memory picture and by the surfaces'
 * own counts of live objects and refused deletes. One fixture draws through a GDI surface made on
 * the back buffer's device context, the other through a wrapper made on the back buffer itself.
 * Both implement the picture interface of the shared pixel checks, so a test passes itself to a
 * check, along with its bitmap maker where bitmaps are drawn. The buffer has to exist before the
 * surface that draws into it.
 */
#include "win32/gdi_surface.h"

#include <gtest/gtest.h>

#include "draw/cairo_bitmap_maker.h"
#include "support/surface_pixel_cases.h"
#include "win32/back_buffer.h"
#include "win32/back_buffer_surface.h"
#include "win32/gdi_bitmap_maker.h"

namespace quill {
namespace {

using test::kBlue;
using test::kRed;

// A 64 x 64 picture filled with one colour, and a surface drawing into it.
class GdiPicture : public ::testing::Test, public test::PixelPicture {
 protected:
  explicit GdiPicture(int width = 64, int height = 64)
      : buffer_(width, height), surface_(buffer_.Dc()) {}

  DrawingSurface& Surface() override { return surface_; }
  int Width() const override { return buffer_.Width(); }
  int Height() const override { return buffer_.Height(); }
  Colour Pixel(int x, int y) override { return buffer_.Pixel(x, y); }

  // Declared before surface_, since members are built in this order and the surface takes the
  // buffer's device context; on the way out the surface goes first.
  BackBuffer buffer_;
  GdiSurface surface_;
  GdiBitmapMaker maker_;
};

// The same picture drawn as a back buffer is: shapes and bitmaps by Cairo into the pixels, text
// by GDI into the same pixels.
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

TEST_F(GdiPicture, BackBufferReadsWhatGdiDrew) {
  ASSERT_TRUE(buffer_.Valid());
  Fill(kBlue);
  const SurfaceObject red = surface_.CreateSolidBrush(kRed);
  // The right and bottom edges are left out: 10,20 to 12,21 covers the pixels 10,20 and 11,20,
  // while 12,20 and 10,21 stay blue.
  surface_.FillRect(Rect{10, 20, 12, 21}, red);
  surface_.DeleteObject(red);
  EXPECT_EQ(buffer_.Pixel(10, 20), kRed);
  EXPECT_EQ(buffer_.Pixel(11, 20), kRed);
  EXPECT_EQ(buffer_.Pixel(12, 20), kBlue);
  EXPECT_EQ(buffer_.Pixel(10, 21), kBlue);

  // Twenty bytes for five pixels is four a pixel; three a pixel would give 15, padded to 16.
  EXPECT_EQ(BackBuffer(5, 3).Stride(), 20);
  EXPECT_FALSE(BackBuffer(0, 3).Valid());
}

TEST_F(GdiPicture, CountsTheObjectsItMakesAndRefusesUnsafeDeletes) {
  const SurfaceObject pen = surface_.CreatePen(2, kRed);
  const SurfaceObject nullPen = surface_.CreateNullPen();
  const SurfaceObject brush = surface_.CreateSolidBrush(kBlue);
  const SurfaceObject font = surface_.CreateFont(FontRequest{20, 700});
  EXPECT_EQ(surface_.LiveObjects(), 4);

  const SurfaceObject oldPen = surface_.SelectObject(pen);
  surface_.DeleteObject(pen);  // still selected: GDI would keep it alive unseen
  surface_.DeleteObject(surface_.GetStockObject(StockObject::hollowBrush));
  // The two refusals are the selected pen and the stock brush, and neither lowers the count of
  // four.
  EXPECT_EQ(surface_.FailedDeletes(), 2);
  EXPECT_EQ(surface_.LiveObjects(), 4);

  // With the earlier pen selected again, the new one is free and all four can be deleted.
  surface_.SelectObject(oldPen);
  for (SurfaceObject object : {pen, nullPen, brush, font}) surface_.DeleteObject(object);
  EXPECT_EQ(surface_.LiveObjects(), 0);
  surface_.DeleteObject(brush);  // twice
  EXPECT_EQ(surface_.FailedDeletes(), 3);
  EXPECT_EQ(surface_.LiveObjects(), 0);

  surface_.BeginBitmapCopies();
  // The copies hold one counted object between Begin and End, so a missing End would show up as a
  // leak.
  EXPECT_EQ(surface_.LiveObjects(), 1);
  surface_.EndBitmapCopies();
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST(GdiBitmapMaker, RefusesImagesWhoseSizeDoesNotMatchTheirPixels) {
  GdiBitmapMaker maker;
  EXPECT_EQ(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(3)}), nullptr);
  EXPECT_EQ(maker.MakeImage(PixelImage{0, 0, {}}), nullptr);
  // -1 times -4 is 4, the number of pixels given, so comparing the product alone would accept this
  // image.
  EXPECT_EQ(maker.MakeImage(PixelImage{-1, -4, std::vector<Colour>(4)}), nullptr);
  // The product is 2 to the 32nd, which does not fit in 32 bits, so the size must not be worked
  // out in an int.
  EXPECT_EQ(maker.MakeMask(MaskImage{65536, 65536, std::vector<std::uint8_t>(1)}), nullptr);
  EXPECT_NE(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(4)}), nullptr);
  EXPECT_NE(maker.MakeMask(MaskImage{33, 1, std::vector<std::uint8_t>(33)}), nullptr);
}

TEST_F(BackBufferPicture, MaskAndThenImageOrKeepsTheBackgroundWhereTransparent) {
  test::CheckMaskThenImageKeepsTheBackground(*this, maker_);
  // Zero shows that the check gave back each object it had the surface make.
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
