#include "win32/gdi_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "draw/caption.h"
#include "win32/back_buffer.h"
#include "win32/gdi_bitmap_maker.h"

namespace quill {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kBlue = MakeColour(0, 0, 255);
constexpr Colour kGrey = MakeColour(128, 128, 128);
constexpr Colour kBlack = MakeColour(0, 0, 0);
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr double kPi = 3.14159265358979323846;

// A 64 x 64 picture filled with one colour, and a surface drawing into it.
class GdiPicture : public ::testing::Test {
 protected:
  explicit GdiPicture(int width = 64, int height = 64)
      : buffer_(width, height), surface_(buffer_.Dc()) {}

  void Fill(Colour colour) {
    const SurfaceObject brush = surface_.CreateSolidBrush(colour);
    surface_.FillRect(Rect{0, 0, buffer_.Width(), buffer_.Height()}, brush);
    surface_.DeleteObject(brush);
  }

  // Selects a brush of this colour and a null pen, calls draw, then puts both back.
  void Filled(Colour colour, const std::function<void()>& draw) {
    const SurfaceObject brush = surface_.CreateSolidBrush(colour);
    const SurfaceObject pen = surface_.CreateNullPen();
    const SurfaceObject oldBrush = surface_.SelectObject(brush);
    const SurfaceObject oldPen = surface_.SelectObject(pen);
    draw();
    surface_.SelectObject(oldBrush);
    surface_.SelectObject(oldPen);
    surface_.DeleteObject(brush);
    surface_.DeleteObject(pen);
  }

  int CountPixels(const Rect& area, const std::function<bool(Colour)>& wanted) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += wanted(buffer_.Pixel(x, y)) ? 1 : 0;
    return count;
  }

  BackBuffer buffer_;
  GdiSurface surface_;
};

TEST_F(GdiPicture, BackBufferReadsWhatGdiDrew) {
  ASSERT_TRUE(buffer_.Valid());
  Fill(kBlue);
  const SurfaceObject red = surface_.CreateSolidBrush(kRed);
  surface_.FillRect(Rect{10, 20, 12, 21}, red);
  surface_.DeleteObject(red);
  EXPECT_EQ(buffer_.Pixel(10, 20), kRed);
  EXPECT_EQ(buffer_.Pixel(11, 20), kRed);
  EXPECT_EQ(buffer_.Pixel(12, 20), kBlue);
  EXPECT_EQ(buffer_.Pixel(10, 21), kBlue);

  BackBuffer deep24(5, 3, 24);
  ASSERT_TRUE(deep24.Valid());
  EXPECT_EQ(deep24.Stride(), 16);
  EXPECT_FALSE(BackBuffer(5, 3, 16).Valid());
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
  EXPECT_EQ(surface_.FailedDeletes(), 2);
  EXPECT_EQ(surface_.LiveObjects(), 4);

  surface_.SelectObject(oldPen);
  for (SurfaceObject object : {pen, nullPen, brush, font}) surface_.DeleteObject(object);
  EXPECT_EQ(surface_.LiveObjects(), 0);
  surface_.DeleteObject(brush);  // twice
  EXPECT_EQ(surface_.FailedDeletes(), 3);
  EXPECT_EQ(surface_.LiveObjects(), 0);

  surface_.BeginBitmapCopies();
  EXPECT_EQ(surface_.LiveObjects(), 1);
  surface_.EndBitmapCopies();
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST(GdiBitmapMaker, RefusesImagesWhoseSizeDoesNotMatchTheirPixels) {
  GdiBitmapMaker maker;
  EXPECT_EQ(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(3)}), nullptr);
  EXPECT_EQ(maker.MakeImage(PixelImage{0, 0, {}}), nullptr);
  EXPECT_EQ(maker.MakeImage(PixelImage{-1, -4, std::vector<Colour>(4)}), nullptr);
  EXPECT_EQ(maker.MakeMask(MaskImage{65536, 65536, std::vector<std::uint8_t>(1)}), nullptr);
  EXPECT_NE(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(4)}), nullptr);
  EXPECT_NE(maker.MakeMask(MaskImage{33, 1, std::vector<std::uint8_t>(33)}), nullptr);
}

TEST_F(GdiPicture, MaskAndThenImageOrKeepsTheBackgroundWhereTransparent) {
  // 4 x 4: the left half red and opaque, the right half transparent (black in the image, a
  // set mask bit), drawn twice as large over blue.
  PixelImage image{4, 4, std::vector<Colour>(16, kBlack)};
  MaskImage mask{4, 4, std::vector<std::uint8_t>(16, 0)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      if (x < 2)
        image.pixels[y * 4 + x] = kRed;
      else
        mask.bits[y * 4 + x] = 1;
    }
  GdiBitmapMaker maker;
  const auto imageBitmap = maker.MakeImage(image);
  const auto maskBitmap = maker.MakeMask(mask);
  ASSERT_TRUE(imageBitmap && maskBitmap);

  Fill(kBlue);
  surface_.SetTextColour(kWhite);  // the mask must not take the caller's text colour
  surface_.SetColourOnColourStretch();
  surface_.BeginBitmapCopies();
  surface_.StretchBitmap(*maskBitmap, Rect{8, 8, 16, 16}, RasterOp::andSource);
  surface_.StretchBitmap(*imageBitmap, Rect{8, 8, 16, 16}, RasterOp::orSource);
  surface_.EndBitmapCopies();

  EXPECT_EQ(CountPixels(Rect{8, 8, 12, 16}, [](Colour c) { return c == kRed; }), 32);
  EXPECT_EQ(CountPixels(Rect{12, 8, 16, 16}, [](Colour c) { return c == kBlue; }), 32);
  EXPECT_EQ(buffer_.Pixel(7, 7), kBlue);
  EXPECT_EQ(buffer_.Pixel(16, 16), kBlue);
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(GdiPicture, WorldTransformTurnsAStretchedBitmap) {
  GdiBitmapMaker maker;
  const auto strip = maker.MakeImage(PixelImage{20, 4, std::vector<Colour>(80, kRed)});
  ASSERT_TRUE(strip);
  Fill(kBlue);
  // A quarter turn about (32, 32): the 20 x 4 strip becomes 4 x 20.
  const float c = static_cast<float>(std::cos(kPi / 2)), s = static_cast<float>(std::sin(kPi / 2));
  surface_.SetAdvancedGraphicsMode();
  surface_.SetWorldTransform(
      WorldTransform{c, s, -s, c, 32 - 32 * c + 32 * s, 32 - 32 * s - 32 * c});
  surface_.BeginBitmapCopies();
  surface_.StretchBitmap(*strip, Rect{22, 30, 42, 34}, RasterOp::copy);
  surface_.EndBitmapCopies();
  surface_.SetWorldTransform(WorldTransform{});

  EXPECT_EQ(buffer_.Pixel(32, 24), kRed);
  EXPECT_EQ(buffer_.Pixel(32, 40), kRed);
  EXPECT_EQ(buffer_.Pixel(24, 32), kBlue);
  EXPECT_EQ(buffer_.Pixel(40, 32), kBlue);
}

TEST_F(GdiPicture, EvenOddLeavesTheStarsMiddleEmptyAndWindingFillsIt) {
  // A five-pointed star drawn in one stroke crosses itself; its middle is wound twice.
  PixelPoint star[5];
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + i * 4 * kPi / 5;
    star[i] = PixelPoint{static_cast<int>(std::lround(32 + 28 * std::cos(a))),
                         static_cast<int>(std::lround(32 + 28 * std::sin(a)))};
  }
  for (FillMode mode : {FillMode::alternate, FillMode::winding}) {
    Fill(kBlue);
    surface_.SetPolyFillMode(mode);
    Filled(kRed, [&] { surface_.Polygon(star, 5); });
    EXPECT_EQ(buffer_.Pixel(32, 32), mode == FillMode::alternate ? kBlue : kRed);
    EXPECT_EQ(buffer_.Pixel(32, 10), kRed);  // a point of the star
  }
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(GdiPicture, ArcRunsCounterClockwiseOnScreenTowardSmallerAngles) {
  Fill(kBlack);
  const SurfaceObject pen = surface_.CreatePen(3, kWhite);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  // From the radial at angle 0 (right) to the one at -pi/2 (up): the upper-right quarter.
  surface_.Arc(Rect{12, 12, 52, 52}, 52, 32, 32, 12);
  surface_.SelectObject(oldPen);
  surface_.DeleteObject(pen);

  const auto lit = [](Colour c) { return c != kBlack; };
  EXPECT_GT(CountPixels(Rect{35, 0, 64, 29}, lit), 10);
  EXPECT_EQ(CountPixels(Rect{0, 0, 29, 29}, lit), 0);
  EXPECT_EQ(CountPixels(Rect{0, 35, 29, 64}, lit), 0);
  EXPECT_EQ(CountPixels(Rect{35, 35, 64, 64}, lit), 0);
}

class GdiCaption : public GdiPicture {
 protected:
  GdiCaption() : GdiPicture(240, 100) {}

  // The smallest rectangle holding every pixel that passes the test; empty when none does.
  Rect Bounds(const std::function<bool(Colour)>& wanted) const {
    Rect r{buffer_.Width(), buffer_.Height(), 0, 0};
    for (int y = 0; y < buffer_.Height(); ++y)
      for (int x = 0; x < buffer_.Width(); ++x)
        if (wanted(buffer_.Pixel(x, y))) {
          r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                   std::max(r.bottom, y + 1)};
        }
    return r.right > r.left ? r : Rect{};
  }
};

bool Light(Colour c) {
  return (c & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) > 200;
}
bool Dark(Colour c) { return (c & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60; }

TEST_F(GdiCaption, IsCentredInItsBoxWithAShadowUpAndLeft) {
  Fill(kGrey);
  const Rect box{20, 10, 220, 90};  // centre (120, 50)
  DrawCaption(surface_, 24, box, "Quill\r\nparade");

  const Rect letters = Bounds(Light);
  const Rect shadow = Bounds(Dark);
  ASSERT_GT(letters.Width(), 20);
  ASSERT_GT(letters.Height(), 20);  // two lines
  EXPECT_NEAR((letters.left + letters.right) / 2.0, 121, 3);
  EXPECT_NEAR((letters.top + letters.bottom) / 2.0, 51, 4);
  EXPECT_EQ(shadow.left, letters.left - 1);
  EXPECT_EQ(shadow.top, letters.top - 1);

  // Measured and drawn with the same font, the letters stay inside the measured size.
  const SurfaceObject font = surface_.CreateFont(FontRequest{24, 700});
  const SurfaceObject old = surface_.SelectObject(font);
  const Rect measured = surface_.MeasureText("Quill\r\nparade");
  const Rect oneLine = surface_.MeasureText("parade");
  surface_.SelectObject(old);
  surface_.DeleteObject(font);
  EXPECT_LE(letters.Width(), measured.Width());
  EXPECT_LE(letters.Height(), measured.Height());
  EXPECT_EQ(measured.Width(), oneLine.Width());
  EXPECT_EQ(measured.Height(), 2 * oneLine.Height());
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(GdiCaption, ThatCannotFitDrawsNothing) {
  Fill(kGrey);
  DrawCaption(surface_, 24, Rect{20, 10, 24, 14}, "Quill");
  EXPECT_EQ(Bounds([](Colour c) { return c != kGrey; }), Rect{});
  EXPECT_EQ(surface_.LiveObjects(), 0);
  EXPECT_EQ(surface_.FailedDeletes(), 0);
}

// Figure names come from file names, where "&" is an ordinary character: it is measured and
// drawn as itself, not taken as the prefix of an underlined letter.
TEST_F(GdiCaption, AnAmpersandIsShownAsItself) {
  const SurfaceObject font = surface_.CreateFont(FontRequest{24, 700});
  const SurfaceObject old = surface_.SelectObject(font);
  const int withAmpersand = surface_.MeasureText("Tom & Jerry").Width();
  const int without = surface_.MeasureText("Tom  Jerry").Width();
  surface_.SelectObject(old);
  surface_.DeleteObject(font);
  EXPECT_GT(withAmpersand, without);
}

}  // namespace
}  // namespace quill
