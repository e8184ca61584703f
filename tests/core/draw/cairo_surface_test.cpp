// The Cairo surface drawn to the pixel, with the shared pixel cases, its smooth edges measured,
// coordinates from anywhere in the int range kept inside the picture, and the built-in figures
// drawn through it where the renderer's recorded calls say they go.
#include "draw/cairo_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "body/kinematics.h"
#include "body/pose.h"
#include "body/stick_reader.h"
#include "draw/caption.h"
#include "draw/figure_renderer.h"
#include "platform/builtin_figures.h"
#include "support/recording_surface.h"
#include "support/sample_figure.h"
#include "support/surface_pixel_cases.h"
#include "draw/cairo_bitmap_maker.h"
#include "draw/windows1252_text.h"

namespace quill {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGrey;
using test::kRed;
using test::kWhite;
constexpr double kPi = 3.14159265358979323846;

// An image filled with one colour, and a surface drawing into it.
class CairoPicture : public ::testing::Test, public test::PixelPicture {
 protected:
  explicit CairoPicture(int width = 64, int height = 64)
      : image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), surface_(image_) {}
  ~CairoPicture() override { cairo_surface_destroy(image_); }

  DrawingSurface& Surface() override { return surface_; }
  int Width() const override { return cairo_image_surface_get_width(image_); }
  int Height() const override { return cairo_image_surface_get_height(image_); }
  Colour Pixel(int x, int y) override {
    surface_.Flush();
    const unsigned char* row =
        cairo_image_surface_get_data(image_) + y * cairo_image_surface_get_stride(image_);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  cairo_surface_t* image_;
  CairoSurface surface_;
  CairoBitmapMaker maker_;
};

TEST_F(CairoPicture, FillsWholePixelsAndCountsTheObjectsItMakes) {
  Fill(kBlue);
  const SurfaceObject red = surface_.CreateSolidBrush(kRed);
  surface_.FillRect(Rect{10, 20, 12, 21}, red);
  EXPECT_EQ(Pixel(10, 20), kRed);
  EXPECT_EQ(Pixel(11, 20), kRed);
  EXPECT_EQ(Pixel(12, 20), kBlue);
  EXPECT_EQ(Pixel(10, 21), kBlue);

  const SurfaceObject pen = surface_.CreatePen(2, kRed);
  const SurfaceObject nullPen = surface_.CreateNullPen();
  const SurfaceObject font = surface_.CreateFont(FontRequest{20, 700});
  EXPECT_EQ(surface_.LiveObjects(), 4);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  surface_.DeleteObject(pen);  // still selected
  surface_.DeleteObject(surface_.GetStockObject(StockObject::hollowBrush));
  surface_.DeleteObject(oldPen);  // the pen the surface started with
  EXPECT_EQ(surface_.FailedDeletes(), 3);
  surface_.SelectObject(oldPen);
  for (SurfaceObject object : {pen, nullPen, red, font}) surface_.DeleteObject(object);
  EXPECT_EQ(surface_.LiveObjects(), 0);
  surface_.DeleteObject(red);  // twice
  EXPECT_EQ(surface_.FailedDeletes(), 4);
  EXPECT_EQ(surface_.SelectObject(red), 0u);  // deleted: nothing is selected
}

TEST(CairoBitmapMaker, RefusesImagesWhoseSizeDoesNotMatchTheirPixels) {
  CairoBitmapMaker maker;
  EXPECT_EQ(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(3)}), nullptr);
  EXPECT_EQ(maker.MakeImage(PixelImage{0, 0, {}}), nullptr);
  EXPECT_EQ(maker.MakeImage(PixelImage{-1, -4, std::vector<Colour>(4)}), nullptr);
  EXPECT_EQ(maker.MakeMask(MaskImage{65536, 65536, std::vector<std::uint8_t>(1)}), nullptr);
  // Wider than Cairo can make.
  EXPECT_EQ(maker.MakeMask(MaskImage{40000, 1, std::vector<std::uint8_t>(40000)}), nullptr);
  EXPECT_NE(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(4)}), nullptr);
  EXPECT_NE(maker.MakeMask(MaskImage{33, 1, std::vector<std::uint8_t>(33)}), nullptr);
}

TEST_F(CairoPicture, MaskAndThenImageOrKeepsTheBackgroundWhereTransparent) {
  test::CheckMaskThenImageKeepsTheBackground(*this, maker_);
  // A mask copied alone is white where transparent and black where not.
  const auto mask = maker_.MakeMask(MaskImage{2, 1, {0, 1}});
  ASSERT_TRUE(mask);
  surface_.StretchBitmap(*mask, Rect{0, 0, 2, 1}, RasterOp::copy);
  EXPECT_EQ(Pixel(0, 0), kBlack);
  EXPECT_EQ(Pixel(1, 0), kWhite);
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(CairoPicture, WorldTransformTurnsAStretchedBitmap) {
  test::CheckWorldTransformTurnsABitmap(*this, maker_);
  EXPECT_EQ(CountPixels(Rect{0, 0, 64, 64}, [](Colour c) { return c == kRed; }), 80);
  // A matrix that cannot be undone is refused, as GDI refuses it, and the surface draws on.
  Fill(kBlue);
  surface_.SetWorldTransform(WorldTransform{0, 0, 0, 0, 1, 1});
  const SurfaceObject red = surface_.CreateSolidBrush(kRed);
  surface_.FillRect(Rect{0, 0, 2, 2}, red);
  surface_.DeleteObject(red);
  EXPECT_EQ(Pixel(1, 1), kRed);
}

TEST(CairoSurface, TakesAWorldTransformOnlyInTheAdvancedMode) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  {
    CairoSurface surface(image);
    const SurfaceObject red = surface.CreateSolidBrush(kRed);
    surface.SetWorldTransform(WorldTransform{1, 0, 0, 1, 4, 0});
    surface.FillRect(Rect{0, 0, 1, 1}, red);
    surface.DeleteObject(red);
    surface.Flush();
  }
  EXPECT_EQ(
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image))[0] & 0xFFFFFF,
      0xFF0000u);
  cairo_surface_destroy(image);
}

TEST_F(CairoPicture, EvenOddLeavesTheStarsMiddleEmptyAndWindingFillsIt) {
  test::CheckFillModesOfASelfCrossingStar(*this);
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(CairoPicture, ArcRunsCounterClockwiseOnScreenTowardSmallerAngles) {
  test::CheckArcTowardSmallerAngles(*this);
  const SurfaceObject pen = surface_.CreatePen(3, kWhite);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  const auto lit = [](Colour c) { return c != kBlack; };
  // The other way round: every quarter but that one.
  Fill(kBlack);
  surface_.Arc(Rect{12, 12, 52, 52}, 32, 12, 52, 32);
  EXPECT_EQ(CountPixels(Rect{35, 0, 64, 29}, lit), 0);
  for (const Rect quarter : {Rect{0, 0, 29, 29}, Rect{0, 35, 29, 64}, Rect{35, 35, 64, 64}})
    EXPECT_GT(CountPixels(quarter, lit), 10);
  // One radial twice: the whole ellipse.
  Fill(kBlack);
  surface_.Arc(Rect{12, 12, 52, 52}, 52, 32, 52, 32);
  for (const Rect quarter :
       {Rect{35, 0, 64, 29}, Rect{0, 0, 29, 29}, Rect{0, 35, 29, 64}, Rect{35, 35, 64, 64}})
    EXPECT_GT(CountPixels(quarter, lit), 10);
  surface_.SelectObject(oldPen);
  surface_.DeleteObject(pen);
}

TEST_F(CairoPicture, OnePixelLinesCoverWholePixelsAndEllipsesStayInTheirBox) {
  Fill(kBlack);
  const SurfaceObject pen = surface_.CreatePen(1, kWhite);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  surface_.Line(10, 5, 30, 5);
  EXPECT_EQ(Pixel(20, 5), kWhite);
  EXPECT_EQ(Pixel(20, 4), kBlack);
  EXPECT_EQ(Pixel(20, 6), kBlack);

  surface_.SelectObject(surface_.GetStockObject(StockObject::hollowBrush));
  surface_.Ellipse(Rect{20, 20, 40, 30});
  const Rect ring = Bounds(Rect{0, 10, 64, 64}, [](Colour c) { return c != kBlack; });
  EXPECT_EQ(ring, (Rect{20, 20, 40, 30}));
  EXPECT_EQ(Pixel(30, 25), kBlack);  // hollow
  surface_.SelectObject(oldPen);
  surface_.DeleteObject(pen);
}

// A pen of width 0 or 1 covers one whole pixel across, a wider one exactly its width, at full
// strength and with nothing beside it: only edges that cross pixels are smooth.
TEST_F(CairoPicture, PensCoverTheirWidthInWholePixelsAlongTheAxes) {
  for (const int width : {0, 1, 2, 3, 4, 7}) {
    SCOPED_TRACE("pen " + std::to_string(width));
    const SurfaceObject pen = surface_.CreatePen(width, kWhite);
    const SurfaceObject oldPen = surface_.SelectObject(pen);
    for (const bool across : {true, false}) {
      Fill(kBlack);
      if (across) {
        surface_.Line(8, 32, 56, 32);
      } else {
        surface_.Line(32, 8, 32, 56);
      }
      const Rect middle = across ? Rect{30, 0, 31, 64} : Rect{0, 30, 64, 31};
      EXPECT_EQ(CountPixels(middle, [](Colour c) { return c == kWhite; }), std::max(width, 1));
      EXPECT_EQ(CountPixels(middle, [](Colour c) { return c != kWhite && c != kBlack; }), 0);
    }
    surface_.SelectObject(oldPen);
    surface_.DeleteObject(pen);
  }
}

// A line at any angle covers what its round pen sweeps: every pixel whose centre lies well
// inside the pen is at full strength, and nothing beyond the pen's smooth edge is touched.
TEST_F(CairoPicture, LinesCoverWhatTheirRoundPenSweepsAtEveryAngle) {
  const struct {
    PixelPoint a, b;
  } lines[] = {{{12, 20}, {50, 41}}, {{30, 8}, {33, 56}},  {{8, 50}, {56, 14}},
               {{20, 20}, {44, 44}}, {{31, 31}, {31, 31}}, {{10, 33}, {54, 30}}};
  for (const int width : {1, 2, 3, 6, 9, 16}) {
    const SurfaceObject pen = surface_.CreatePen(width, kWhite);
    const SurfaceObject oldPen = surface_.SelectObject(pen);
    for (const auto& line : lines) {
      SCOPED_TRACE("pen " + std::to_string(width) + " from " + std::to_string(line.a.x) + "," +
                   std::to_string(line.a.y));
      Fill(kBlack);
      surface_.Line(line.a.x, line.a.y, line.b.x, line.b.y);
      // The pen's centre line runs through the pixels' centres for an odd width.
      const double shift = width % 2 == 1 ? 0.5 : 0;
      const double ax = line.a.x + shift, ay = line.a.y + shift;
      const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
      const double r = width / 2.0;
      int full = 0, stray = 0, inside = 0;
      for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
          // The distance from the pixel's centre to the segment.
          const double px = x + 0.5 - ax, py = y + 0.5 - ay;
          const double t = dx == 0 && dy == 0
                               ? 0
                               : std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
          const double d = std::hypot(px - t * dx, py - t * dy);
          const int level = static_cast<int>(Pixel(x, y) & 0xFF);
          if (d <= r - 1.05) {
            ++inside;
            full += level == 255;
          }
          if (d >= r + 0.71) stray += level != 0;
        }
      }
      EXPECT_EQ(full, inside);
      EXPECT_EQ(stray, 0);
    }
    surface_.SelectObject(oldPen);
    surface_.DeleteObject(pen);
  }
}

// An outline's band is its pen's width wherever it crosses an axis: the coverage across the
// ring's left side, along the middle row, adds up to the width, so pen 2 is told from pen 1.
TEST_F(CairoPicture, OutlinesAreTheirPensWidthAcross) {
  for (const int width : {1, 2, 3, 4, 7}) {
    SCOPED_TRACE("pen " + std::to_string(width));
    Fill(kBlack);
    const SurfaceObject pen = surface_.CreatePen(width, kWhite);
    const SurfaceObject oldPen = surface_.SelectObject(pen);
    const SurfaceObject oldBrush =
        surface_.SelectObject(surface_.GetStockObject(StockObject::hollowBrush));
    surface_.Ellipse(Rect{12, 12, 53, 53});
    double across = 0;
    for (int x = 0; x < 32; ++x) across += (Pixel(x, 32) & 0xFF) / 255.0;
    EXPECT_NEAR(across, width, 0.15);
    surface_.SelectObject(oldBrush);
    surface_.SelectObject(oldPen);
    surface_.DeleteObject(pen);
  }
}

// The pieces of an outline meet without a seam and overlap without showing twice.
class WideCairoPicture : public CairoPicture {
 protected:
  WideCairoPicture() : CairoPicture(256, 64) {}
};

TEST_F(WideCairoPicture, AnOutlineOfManyPointsDrawsWhatOneLineThroughThemDraws) {
  std::vector<PixelPoint> points;
  for (int x = 8; x <= 248; x += 2) points.push_back({x, 32});
  const SurfaceObject pen = surface_.CreatePen(3, kWhite);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  const auto picture = [&](const std::function<void()>& draw) {
    Fill(kBlack);
    draw();
    std::vector<Colour> pixels;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<Colour> line = picture([&] { surface_.Line(8, 32, 248, 32); });
  const std::vector<Colour> outline =
      picture([&] { surface_.Polyline(points.data(), static_cast<int>(points.size())); });
  // The pen covers three rows from x = 8 to 248, its round ends softened.
  EXPECT_GE(std::count(outline.begin(), outline.end(), kWhite), 239 * 3);
  EXPECT_EQ(outline, line);
  surface_.SelectObject(oldPen);
  surface_.DeleteObject(pen);
}

TEST_F(CairoPicture, AnEdgeHalfAcrossAPixelGivesItHalfTheColour) {
  Fill(kBlack);
  const PixelPoint triangle[] = {{0, 0}, {64, 0}, {0, 64}};
  Filled(kWhite, [&] { surface_.Polygon(triangle, 3); });
  EXPECT_EQ(Pixel(10, 10), kWhite);
  EXPECT_EQ(Pixel(40, 40), kBlack);
  // The edge runs through two corners of each of these pixels.
  for (const int x : {5, 31, 50}) {
    const Colour c = Pixel(x, 63 - x);
    EXPECT_NEAR(c & 0xFF, 128, 3) << x;
    EXPECT_EQ(c, MakeColour(c & 0xFF, c & 0xFF, c & 0xFF)) << x;  // grey: the colour, not a tint
  }
}

// The picture inside a buffer whose margin is checked to stay as it was.
class GuardedPicture : public ::testing::Test {
 protected:
  static constexpr int kSide = 48;
  static constexpr int kMargin = 8;
  static constexpr int kStride = kSide + 2 * kMargin;
  static constexpr std::uint32_t kGuard = 0xA5A5A5A5;

  GuardedPicture()
      : buffer_(static_cast<std::size_t>(kStride) * kStride, kGuard),
        image_(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(&buffer_[kMargin * kStride + kMargin]),
            CAIRO_FORMAT_RGB24, kSide, kSide, kStride * 4)),
        surface_(image_) {
    surface_.FillRect(Rect{0, 0, kSide, kSide}, surface_.GetStockObject(StockObject::blackBrush));
  }
  ~GuardedPicture() override { cairo_surface_destroy(image_); }

  bool MarginUntouched() {
    surface_.Flush();
    for (int y = 0; y < kStride; ++y)
      for (int x = 0; x < kStride; ++x) {
        const bool inside =
            x >= kMargin && y >= kMargin && x < kMargin + kSide && y < kMargin + kSide;
        if (!inside && buffer_[y * kStride + x] != kGuard) return false;
      }
    return true;
  }
  Colour Pixel(int x, int y) {
    surface_.Flush();
    const std::uint32_t p = buffer_[(y + kMargin) * kStride + x + kMargin];
    return MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  int Lit() {
    int count = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) count += Pixel(x, y) != kBlack;
    return count;
  }
  // Draws with a pen of this width (none when negative) and a red brush, or none.
  void Draw(int pen, bool filled, const std::function<void()>& draw) {
    const SurfaceObject p = pen < 0 ? surface_.CreateNullPen() : surface_.CreatePen(pen, kWhite);
    const SurfaceObject b = surface_.CreateSolidBrush(kRed);
    const SurfaceObject oldPen = surface_.SelectObject(p);
    const SurfaceObject oldBrush =
        surface_.SelectObject(filled ? b : surface_.GetStockObject(StockObject::hollowBrush));
    draw();
    surface_.SelectObject(oldPen);
    surface_.SelectObject(oldBrush);
    surface_.DeleteObject(p);
    surface_.DeleteObject(b);
  }

  std::vector<std::uint32_t> buffer_;
  cairo_surface_t* image_;
  CairoSurface surface_;
};

// Shapes reaching anywhere in the int range, with pens as wide as an int, stay in the picture,
// cost no more than its pixels, and still draw what falls inside.
TEST_F(GuardedPicture, CoordinatesAnywhereInTheIntRangeStayInsideThePicture) {
  constexpr int kMin = INT_MIN, kMax = INT_MAX;
  const PixelPoint far[] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}};
  const PixelPoint star[] = {{kMin, 24}, {kMax, kMin}, {24, kMax}, {kMax, kMax}, {kMin, kMin}};
  const struct {
    const char* what;
    int pen;
    bool filled;
    std::function<void(CairoSurface&)> draw;
  } cases[] = {
      {"line", 1, false, [&](CairoSurface& s) { s.Line(kMin, kMin, kMax, kMax); }},
      {"wide line", kMax, false, [&](CairoSurface& s) { s.Line(kMin, 5, kMax, kMin); }},
      {"polyline", 9, false, [&](CairoSurface& s) { s.Polyline(star, 5); }},
      {"polygon", kMax, true, [&](CairoSurface& s) { s.Polygon(star, 5); }},
      {"ellipse", kMax, true,
       [&](CairoSurface& s) {
         s.Ellipse(Rect{kMin, kMin, kMax, kMax});
       }},
      {"arc", 3, false,
       [&](CairoSurface& s) {
         s.Arc(Rect{kMin, kMin, kMax, 7}, kMax, 0, 0, kMin);
       }},
      {"far ellipse", 40, true,
       [&](CairoSurface& s) {
         s.Ellipse(Rect{kMax - 9, 0, kMax, 9});
       }},
      {"fill", -1, true,
       [&](CairoSurface& s) {
         s.FillRect(Rect{kMin, kMin, kMax, kMax}, 1);
       }},
      {"turned", 5, true,
       [&](CairoSurface& s) {
         s.SetAdvancedGraphicsMode();
         s.SetWorldTransform(WorldTransform{3e38f, -3e38f, 1e-30f, 2e30f, 1e30f, -1e30f});
         s.Polygon(far, 4);
         s.Ellipse(Rect{kMin, 0, kMax, 9});
         s.Arc(Rect{0, kMin, 9, kMax}, 0, 0, 1, 1);
         s.SetWorldTransform(WorldTransform{});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    Draw(c.pen, c.filled, [&] { c.draw(surface_); });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(MarginUntouched());
    EXPECT_LT(seconds, 0.5);
  }
  EXPECT_EQ(surface_.LiveObjects(), 0);
  EXPECT_EQ(surface_.FailedDeletes(), 0);
}

TEST_F(GuardedPicture, FarOffShapesStillDrawWhatFallsInside) {
  // A one-pixel line from far left to far right: the whole row, at full strength.
  Draw(1, false, [&] { surface_.Line(INT_MIN, 20, INT_MAX, 20); });
  for (const int x : {0, 24, kSide - 1}) EXPECT_EQ(Pixel(x, 20), kWhite) << x;
  EXPECT_EQ(Lit(), kSide);
  // A circle far larger than the picture, centred on it, fills all of it.
  Draw(-1, true, [&] {
    surface_.Ellipse(Rect{24 - (1 << 30), 24 - (1 << 30), 24 + (1 << 30), 24 + (1 << 30)});
  });
  EXPECT_EQ(Lit(), kSide * kSide);
  EXPECT_EQ(Pixel(0, 0), kRed);
  // A polygon whose corners lie far beyond it keeps its fill rule inside: even-odd empties
  // where the two triangles overlap.
  surface_.FillRect(Rect{0, 0, kSide, kSide}, surface_.GetStockObject(StockObject::blackBrush));
  const PixelPoint twice[] = {{-(1 << 30), -(1 << 30)}, {1 << 30, -(1 << 30)}, {24, 1 << 30},
                              {-(1 << 30), -(1 << 30)}, {1 << 30, -(1 << 30)}, {24, 1 << 30}};
  surface_.SetPolyFillMode(FillMode::alternate);
  Draw(-1, true, [&] { surface_.Polygon(twice, 6); });
  EXPECT_EQ(Lit(), 0);
  surface_.SetPolyFillMode(FillMode::winding);
  Draw(-1, true, [&] { surface_.Polygon(twice, 6); });
  EXPECT_EQ(Lit(), kSide * kSide);
  EXPECT_TRUE(MarginUntouched());
}

class CairoCaption : public CairoPicture {
 protected:
  CairoCaption() : CairoPicture(240, 100) {}
};

using test::Light;

TEST_F(CairoCaption, IsCentredInItsBoxWithAShadowUpAndLeft) {
  test::CheckCaptionIsCentredWithAShadowUpAndLeft(*this, 1);
  // The font's cell is the height asked for, as GDI's is.
  const SurfaceObject font = surface_.CreateFont(FontRequest{24, 700});
  const SurfaceObject old = surface_.SelectObject(font);
  EXPECT_EQ(surface_.MeasureText("parade").Height(), 24);
  surface_.SelectObject(old);
  surface_.DeleteObject(font);
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(CairoCaption, ShrinksToFitItsBoxAndDrawsNothingWhenItCannot) {
  test::CheckCaptionThatCannotFitDrawsNothing(*this);

  // Wide text in a narrow box comes out smaller, inside the box.
  const Rect narrow{70, 30, 170, 70};
  DrawCaption(surface_, 40, narrow, "A rather long name");
  const Rect drawn = Bounds([](Colour c) { return c != kGrey; });
  ASSERT_GT(drawn.Width(), 50);
  EXPECT_GE(drawn.left, narrow.left - 1);
  EXPECT_LE(drawn.right, narrow.right + 1);
  EXPECT_LT(drawn.Height(), 30);
  EXPECT_EQ(surface_.LiveObjects(), 0);
  EXPECT_EQ(surface_.FailedDeletes(), 0);
}

// Names are 8-bit text: "&" is itself, and bytes above 127 (and bytes that are no UTF-8) are
// drawn as letters rather than stopping the surface from drawing.
TEST_F(CairoCaption, ShowsEveryByteOfAName) {
  const SurfaceObject font = surface_.CreateFont(FontRequest{24, 700});
  const SurfaceObject old = surface_.SelectObject(font);
  EXPECT_GT(surface_.MeasureText("Tom & Jerry").Width(),
            surface_.MeasureText("Tom  Jerry").Width());
  EXPECT_GT(surface_.MeasureText("Ren\xE9\x80\xFF").Width(), surface_.MeasureText("Ren").Width());
  surface_.SelectObject(old);
  surface_.DeleteObject(font);
  Fill(kGrey);
  DrawCaption(surface_, 24, Rect{0, 0, 240, 100}, "\xC3\x28\x80 Caf\xE9");
  EXPECT_GT(Bounds(Light).Width(), 20);
  Fill(kBlue);
  EXPECT_EQ(Pixel(5, 5), kBlue);  // still drawing

  std::string utf8;
  Windows1252ToUtf8("a\xE9\x80\x81", utf8);
  EXPECT_EQ(utf8, "a\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD");
}

// The figures as the parade draws them: every pixel the Cairo surface changes lies where the
// renderer's recorded calls put ink, and the recorded extent is all drawn.
class FigureGeometry : public CairoPicture {
 protected:
  FigureGeometry() : CairoPicture(400, 400) {}
};

constexpr Rect kFigureBox{50, 40, 350, 340};

// A rectangle grown by a margin on every side.
Rect Grown(const Rect& r, int by) {
  return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Where the recorded calls put ink, pen included, the box's background fill left out.
Rect RecordedInk(const test::RecordingSurface& recording, int& widestPen) {
  Rect ink{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  widestPen = 1;
  const auto add = [&](double x, double y, int pen) {
    const int half = (pen + 1) / 2;
    ink = Rect{std::min(ink.left, static_cast<int>(std::floor(x)) - half),
               std::min(ink.top, static_cast<int>(std::floor(y)) - half),
               std::max(ink.right, static_cast<int>(std::ceil(x)) + half + 1),
               std::max(ink.bottom, static_cast<int>(std::ceil(y)) + half + 1)};
  };
  for (const test::SurfaceCall& call : recording.DrawingCalls()) {
    const test::RecordedObject& penObject = recording.Object(call.pen);
    const int pen = penObject.what == "solid pen" ? std::max(penObject.width, 1) : 0;
    widestPen = std::max(widestPen, pen);
    if (call.name == "Line") {
      add(call.ints[0], call.ints[1], pen);
      add(call.ints[2], call.ints[3], pen);
    } else if (call.name == "Polyline" || call.name == "Polygon") {
      for (const PixelPoint& p : call.points) add(p.x, p.y, pen);
    } else if (call.name == "Ellipse") {
      add(call.rect.left, call.rect.top, pen);
      add(call.rect.right - 1, call.rect.bottom - 1, pen);
    } else if (call.name == "Arc") {
      // Sampled from the start radial toward smaller angles, as the interface promises.
      const Rect& b = call.rect;
      const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
      const double rx = (b.Width() - 1) / 2.0, ry = (b.Height() - 1) / 2.0;
      const double from = std::atan2((call.ints[1] - cy) / ry, (call.ints[0] - cx) / rx);
      double to = std::atan2((call.ints[3] - cy) / ry, (call.ints[2] - cx) / rx);
      while (to >= from) to -= 2 * kPi;
      for (int i = 0; i <= 64; ++i) {
        const double a = from + (to - from) * i / 64;
        add(cx + rx * std::cos(a), cy + ry * std::sin(a), pen);
      }
    } else if (call.name == "StretchBitmap") {
      const WorldTransform& t = call.transform;
      for (const PixelPoint corner :
           {PixelPoint{call.rect.left, call.rect.top}, PixelPoint{call.rect.right, call.rect.top},
            PixelPoint{call.rect.left, call.rect.bottom},
            PixelPoint{call.rect.right, call.rect.bottom}})
        add(t.m11 * corner.x + t.m21 * corner.y + t.dx, t.m12 * corner.x + t.m22 * corner.y + t.dy,
            0);
    }
  }
  return ink;
}

void Pose(Body& body, double seconds) {
  MusicValues music;
  for (int i = 0; i < MusicValues::kCount; ++i) music.values[i] = 0.1 + 0.06 * i;
  for (double t = 0; t < seconds; t += 0.05) {
    UpdateFractions(body, music, 5);
    EvaluateColours(body);
  }
  LimbWalk walk;
  PlaceJoints(body, walk);
}

TEST_F(FigureGeometry, PixelsLieWhereTheRecordedCallsPutThem) {
  EmbeddedFigures builtins;
  CairoBitmapMaker maker;
  std::vector<std::unique_ptr<Body>> bodies;
  RandomGenerator random;
  for (int id = kFirstBuiltinFigure;; ++id) {
    std::string text, message;
    if (!builtins.Text(id, text)) break;
    auto body = std::make_unique<Body>();
    ASSERT_TRUE(ReadStickText(text.c_str(), *body, message, random)) << id << ": " << message;
    bodies.push_back(std::move(body));
  }
  ASSERT_EQ(bodies.size(), 3u);
  bodies.push_back(std::make_unique<Body>());
  test::BuildSampleFigure(*bodies.back(), 12, maker);  // arcs, circles, a masked bitmap

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    for (const double seconds : {0.0, 1.5, 4.0}) {
      SCOPED_TRACE("figure " + std::to_string(i) + " after " + std::to_string(seconds) + " s");
      Body& body = *bodies[i];
      Pose(body, seconds);
      test::RecordingSurface recording;
      DrawFigure(recording, kFigureBox, body, nullptr);
      int widestPen = 1;
      const Rect recorded = RecordedInk(recording, widestPen);

      Fill(kBlack);
      DrawFigure(surface_, kFigureBox, body, nullptr);
      const Colour background = body.limbs.empty() ? 0 : body.limbs[0].col.rgb;
      const Rect drawn = Bounds(kFigureBox, [&](Colour c) { return c != background; });
      ASSERT_GT(drawn.Width(), 10);
      // Everything drawn lies inside the recorded extent, and the extent inside the box is
      // drawn out to within anti-aliasing and a pen's round end.
      const Rect clipped{
          std::max(recorded.left, kFigureBox.left), std::max(recorded.top, kFigureBox.top),
          std::min(recorded.right, kFigureBox.right), std::min(recorded.bottom, kFigureBox.bottom)};
      EXPECT_TRUE(Inside(drawn, Grown(recorded, 1)))
          << "drawn " << drawn.left << "," << drawn.top << "," << drawn.right << "," << drawn.bottom
          << " recorded " << recorded.left << "," << recorded.top << "," << recorded.right << ","
          << recorded.bottom;
      EXPECT_TRUE(Inside(clipped, Grown(drawn, widestPen / 2 + 3)))
          << "drawn " << drawn.left << "," << drawn.top << "," << drawn.right << "," << drawn.bottom
          << " recorded " << clipped.left << "," << clipped.top << "," << clipped.right << ","
          << clipped.bottom;
      // Outside the box nothing changes.
      EXPECT_EQ(CountPixels(Rect{0, 0, 400, kFigureBox.top}, [](Colour c) { return c != kBlack; }),
                0);
      EXPECT_EQ(surface_.LiveObjects(), 0);
      EXPECT_EQ(surface_.FailedDeletes(), 0);
    }
  }
}

}  // namespace
}  // namespace quill
