/*
 * Draws small scenes through a platform's drawing surface and checks the pixels that come back.
 * The drawing cases fill the picture first, so what an earlier case left there does not matter.
 * The PixelPicture helpers paint, count and measure through the virtual Surface and Pixel, and the
 * cases build on them. Brushes, pens and fonts that were selected are swapped out again before
 * they are deleted.
 */
#include "support/surface_pixel_cases.h"

#include "draw/caption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quill::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool Channels(Colour c, const std::function<bool(int)>& each) {
  return each(c & 0xFF) && each((c >> 8) & 0xFF) && each((c >> 16) & 0xFF);
}

}  // namespace

bool Light(Colour c) {
  return Channels(c, [](int v) { return v > 200; });
}
// Both bounds are strict and leave a gap between them: a grey of 128 is neither light nor dark, so
// the letters and the shadow of a caption on grey can be found apart.
bool Dark(Colour c) {
  return Channels(c, [](int v) { return v < 60; });
}

void PixelPicture::Fill(Colour colour) {
  DrawingSurface& surface = Surface();
  const SurfaceObject brush = surface.CreateSolidBrush(colour);
  surface.FillRect(Rect{0, 0, Width(), Height()}, brush);
  surface.DeleteObject(brush);
}

void PixelPicture::Filled(Colour colour, const std::function<void()>& draw) {
  DrawingSurface& surface = Surface();
  const SurfaceObject brush = surface.CreateSolidBrush(colour);
  const SurfaceObject pen = surface.CreateNullPen();
  const SurfaceObject oldBrush = surface.SelectObject(brush);
  const SurfaceObject oldPen = surface.SelectObject(pen);
  draw();
  // A GDI object must not be deleted while it is selected, so the old pair goes back first.
  surface.SelectObject(oldBrush);
  surface.SelectObject(oldPen);
  surface.DeleteObject(brush);
  surface.DeleteObject(pen);
}

int PixelPicture::CountPixels(const Rect& area, const std::function<bool(Colour)>& wanted) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += wanted(Pixel(x, y)) ? 1 : 0;
  return count;
}

Rect PixelPicture::Bounds(const Rect& area, const std::function<bool(Colour)>& wanted) {
  // Starts inside out, so the first pixel that passes sets all four sides. In a 64 x 64 area a
  // lone hit at (5, 7) gives 5, 7, 6, 8, as right and bottom are exclusive. With no hit it stays
  // inside out, which the return line tests for.
  Rect r{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (wanted(Pixel(x, y)))
        r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                 std::max(r.bottom, y + 1)};
  return r.right > r.left ? r : Rect{};
}

Rect PixelPicture::Bounds(const std::function<bool(Colour)>& wanted) {
  return Bounds(Rect{0, 0, Width(), Height()}, wanted);
}

void CheckMaskThenImageKeepsTheBackground(PixelPicture& picture, BitmapMaker& maker) {
  PixelImage pixels{4, 4, std::vector<Colour>(16, kBlack)};
  MaskImage bits{4, 4, std::vector<std::uint8_t>(16, 0)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Where the mask is 0, AND clears the background to black and OR then lays the red in. Where
      // it is 1, AND keeps the background and OR with black leaves it alone, so the hidden half
      // must be black.
      if (x < 2)
        pixels.pixels[y * 4 + x] = kRed;
      else
        bits.bits[y * 4 + x] = 1;
    }
  const auto image = maker.MakeImage(pixels);
  const auto mask = maker.MakeMask(bits);
  ASSERT_TRUE(image && mask);

  DrawingSurface& surface = picture.Surface();
  for (const Colour background : {kBlue, kWhite, kGrey}) {
    picture.Fill(background);
    surface.SetTextColour(kWhite);  // the mask must not take the caller's text colour
    surface.SetColourOnColourStretch();
    surface.BeginBitmapCopies();
    surface.StretchBitmap(*mask, Rect{8, 8, 16, 16}, RasterOp::andSource);
    surface.StretchBitmap(*image, Rect{8, 8, 16, 16}, RasterOp::orSource);
    surface.EndBitmapCopies();
    // Twice as large, each half is 4 wide and 8 high, which makes 32 pixels.
    EXPECT_EQ(picture.CountPixels(Rect{8, 8, 12, 16}, [](Colour c) { return c == kRed; }), 32);
    EXPECT_EQ(picture.CountPixels(Rect{12, 8, 16, 16}, [&](Colour c) { return c == background; }),
              32);
    EXPECT_EQ(picture.Pixel(7, 7), background);
    EXPECT_EQ(picture.Pixel(16, 16), background);
  }
}

void CheckWorldTransformTurnsABitmap(PixelPicture& picture, BitmapMaker& maker) {
  const auto strip = maker.MakeImage(PixelImage{20, 4, std::vector<Colour>(80, kRed)});
  ASSERT_TRUE(strip);
  DrawingSurface& surface = picture.Surface();
  picture.Fill(kBlue);
  const float c = static_cast<float>(std::cos(kPi / 2)), s = static_cast<float>(std::sin(kPi / 2));
  // GDI accepts a world transform only in advanced mode, so this comes first.
  surface.SetAdvancedGraphicsMode();
  // With c = 0 and s = 1 a point (x, y) goes to (64 - y, x), which leaves (32, 32) where it is.
  // The strip from (22, 30) to (42, 34) ends up from (30, 22) to (34, 42).
  surface.SetWorldTransform(
      WorldTransform{c, s, -s, c, 32 - 32 * c + 32 * s, 32 - 32 * s - 32 * c});
  surface.BeginBitmapCopies();
  surface.StretchBitmap(*strip, Rect{22, 30, 42, 34}, RasterOp::copy);
  surface.EndBitmapCopies();
  surface.SetWorldTransform(WorldTransform{});

  EXPECT_EQ(picture.Pixel(32, 24), kRed);
  EXPECT_EQ(picture.Pixel(32, 40), kRed);
  // These two would be red if the transform were ignored.
  EXPECT_EQ(picture.Pixel(24, 32), kBlue);
  EXPECT_EQ(picture.Pixel(40, 32), kBlue);
}

void CheckFillModesOfASelfCrossingStar(PixelPicture& picture) {
  PixelPoint star[5];
  for (int i = 0; i < 5; ++i) {
    // Each step is 144 degrees, two fifths of the circle, so the sides cross. The first point is
    // at the top, (32, 4), as y grows downwards.
    const double a = -kPi / 2 + i * 4 * kPi / 5;
    star[i] = PixelPoint{static_cast<int>(std::lround(32 + 28 * std::cos(a))),
                         static_cast<int>(std::lround(32 + 28 * std::sin(a)))};
  }
  for (FillMode mode : {FillMode::alternate, FillMode::winding}) {
    picture.Fill(kBlue);
    picture.Surface().SetPolyFillMode(mode);
    picture.Filled(kRed, [&] { picture.Surface().Polygon(star, 5); });
    // The outline goes round the middle twice: an even number of crossings, but a winding number
    // that is not zero.
    EXPECT_EQ(picture.Pixel(32, 32), mode == FillMode::alternate ? kBlue : kRed);
    EXPECT_EQ(picture.Pixel(32, 10), kRed);  // a point of the star
  }
}

void CheckArcTowardSmallerAngles(PixelPicture& picture) {
  DrawingSurface& surface = picture.Surface();
  picture.Fill(kBlack);
  const SurfaceObject pen = surface.CreatePen(3, kWhite);
  const SurfaceObject oldPen = surface.SelectObject(pen);
  // The centre is (32, 32) and the radius 20. Drawn the other way round, the arc would light the
  // other three quarters.
  surface.Arc(Rect{12, 12, 52, 52}, 52, 32, 32, 12);
  surface.SelectObject(oldPen);
  surface.DeleteObject(pen);

  const auto lit = [](Colour c) { return c != kBlack; };
  // The bands from 29 to 35 along both axes are left out, because the ends of the 3-pixel pen may
  // spill over there.
  EXPECT_GT(picture.CountPixels(Rect{35, 0, 64, 29}, lit), 10);
  EXPECT_EQ(picture.CountPixels(Rect{0, 0, 29, 29}, lit), 0);
  EXPECT_EQ(picture.CountPixels(Rect{0, 35, 29, 64}, lit), 0);
  EXPECT_EQ(picture.CountPixels(Rect{35, 35, 64, 64}, lit), 0);
}

void CheckCaptionIsCentredWithAShadowUpAndLeft(PixelPicture& picture, int edgeSlack) {
  DrawingSurface& surface = picture.Surface();
  picture.Fill(kGrey);
  const Rect box{20, 10, 220, 90};  // centre (120, 50)
  DrawCaption(surface, 24, box, "Quill\r\nparade");

  const Rect letters = picture.Bounds(Light);
  const Rect shadow = picture.Bounds(Dark);
  ASSERT_GT(letters.Width(), 20);
  ASSERT_GT(letters.Height(), 20);  // two lines
  EXPECT_NEAR((letters.left + letters.right) / 2.0, 121, 3);
  EXPECT_NEAR((letters.top + letters.bottom) / 2.0, 51, 4);
  EXPECT_NEAR(shadow.left, letters.left - 1, edgeSlack);
  EXPECT_NEAR(shadow.top, letters.top - 1, edgeSlack);

  const SurfaceObject font = surface.CreateFont(FontRequest{24, 700});
  const SurfaceObject old = surface.SelectObject(font);
  const Rect measured = surface.MeasureText("Quill\r\nparade");
  const Rect oneLine = surface.MeasureText("parade");
  surface.SelectObject(old);
  surface.DeleteObject(font);
  EXPECT_LE(letters.Width(), measured.Width());
  EXPECT_LE(letters.Height(), measured.Height());
  // The width is that of the widest line, here the second, and each line adds one line height.
  EXPECT_EQ(measured.Width(), oneLine.Width());
  EXPECT_EQ(measured.Height(), 2 * oneLine.Height());
}

void CheckCaptionThatCannotFitDrawsNothing(PixelPicture& picture) {
  picture.Fill(kGrey);
  // Any colour but the grey counts, so a stray shadow would be found as well as letters.
  DrawCaption(picture.Surface(), 24, Rect{20, 10, 24, 14}, "Quill");
  EXPECT_EQ(picture.Bounds([](Colour c) { return c != kGrey; }), Rect{});
}

void CheckAnAmpersandIsMeasuredAsItself(PixelPicture& picture) {
  DrawingSurface& surface = picture.Surface();
  const SurfaceObject font = surface.CreateFont(FontRequest{24, 700});
  const SurfaceObject old = surface.SelectObject(font);
  const int withAmpersand = surface.MeasureText("Tom & Jerry").Width();
  // The two spaces are what would be left if the ampersand were swallowed as a prefix, and then
  // the widths would be equal.
  const int without = surface.MeasureText("Tom  Jerry").Width();
  surface.SelectObject(old);
  surface.DeleteObject(font);
  EXPECT_GT(withAmpersand, without);
}

}  // namespace quill::test
