// The Cairo surface drawn to the pixel, with the cases the GDI surface is held to, and the
// built-in figures drawn through it where the renderer's recorded calls say they go.
#include "x11/cairo_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "x11/cairo_bitmap_maker.h"
#include "x11/windows1252_text.h"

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
  // image_ is declared before surface_, so it already exists when surface_ is built on it. Keep
  // the members in that order.
  explicit CairoPicture(int width = 64, int height = 64)
      : image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), surface_(image_) {}
  ~CairoPicture() override { cairo_surface_destroy(image_); }

  DrawingSurface& Surface() override { return surface_; }
  int Width() const override { return cairo_image_surface_get_width(image_); }
  int Height() const override { return cairo_image_surface_get_height(image_); }
  // Flushes first, because Cairo may hold drawing back from the image's memory. Rows are found by
  // the stride, which is in bytes and may exceed the width times four. Each pixel is a 32-bit
  // number with red in bits 16 to 23, so pure red reads 0x00FF0000 whatever the byte order.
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
  // Right and bottom edges are exclusive: this rectangle covers just the pixels (10, 20) and (11,
  // 20), and the checks on column 12 and row 21 look right outside it.
  surface_.FillRect(Rect{10, 20, 12, 21}, red);
  EXPECT_EQ(Pixel(10, 20), kRed);
  EXPECT_EQ(Pixel(11, 20), kRed);
  EXPECT_EQ(Pixel(12, 20), kBlue);
  EXPECT_EQ(Pixel(10, 21), kBlue);

  const SurfaceObject pen = surface_.CreatePen(2, kRed);
  const SurfaceObject nullPen = surface_.CreateNullPen();
  const SurfaceObject font = surface_.CreateFont(FontRequest{20, 700});
  // The brush, the two pens and the font. Selecting objects or asking for stock ones must not
  // change this number.
  EXPECT_EQ(surface_.LiveObjects(), 4);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  surface_.DeleteObject(pen);  // still selected
  surface_.DeleteObject(surface_.GetStockObject(StockObject::hollowBrush));
  surface_.DeleteObject(oldPen);  // the pen the surface started with
  EXPECT_EQ(surface_.FailedDeletes(), 3);
  // Putting the first pen back releases the new one, which can then be deleted; the refused
  // deletion above left it usable.
  surface_.SelectObject(oldPen);
  for (SurfaceObject object : {pen, nullPen, red, font}) surface_.DeleteObject(object);
  EXPECT_EQ(surface_.LiveObjects(), 0);
  // A second deletion counts as failed and must leave the live count alone.
  surface_.DeleteObject(red);  // twice
  EXPECT_EQ(surface_.FailedDeletes(), 4);
  EXPECT_EQ(surface_.SelectObject(red), 0u);  // deleted: nothing is selected
}

TEST(CairoBitmapMaker, RefusesImagesWhoseSizeDoesNotMatchTheirPixels) {
  CairoBitmapMaker maker;
  EXPECT_EQ(maker.MakeImage(PixelImage{2, 2, std::vector<Colour>(3)}), nullptr);
  EXPECT_EQ(maker.MakeImage(PixelImage{0, 0, {}}), nullptr);
  // The product of -1 and -4 is 4 and matches the four pixels given, so the signs have to be
  // checked as well as the product.
  EXPECT_EQ(maker.MakeImage(PixelImage{-1, -4, std::vector<Colour>(4)}), nullptr);
  // 65536 times 65536 is 4294967296, one more than 32 bits can hold, so a size check done in 32
  // bits would see 0.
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
  // In the mask bytes 1 stands for transparent: {0, 1} comes out black, then white.
  EXPECT_EQ(Pixel(0, 0), kBlack);
  EXPECT_EQ(Pixel(1, 0), kWhite);
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

TEST_F(CairoPicture, WorldTransformTurnsAStretchedBitmap) {
  test::CheckWorldTransformTurnsABitmap(*this, maker_);
  // The count is exact, so it also fails if smoothing blends an edge pixel into something that is
  // no longer pure red.
  EXPECT_EQ(CountPixels(Rect{0, 0, 64, 64}, [](Colour c) { return c == kRed; }), 80);
  // A matrix that cannot be undone is refused, as GDI refuses it, and the surface draws on.
  Fill(kBlue);
  // All four factors are zero, so the determinant is zero and the whole plane would fall onto the
  // point (1, 1). Cairo puts a context given such a matrix into a lasting error state, after which
  // it draws nothing; the fill below shows that this did not happen.
  surface_.SetWorldTransform(WorldTransform{0, 0, 0, 0, 1, 1});
  const SurfaceObject red = surface_.CreateSolidBrush(kRed);
  surface_.FillRect(Rect{0, 0, 2, 2}, red);
  surface_.DeleteObject(red);
  EXPECT_EQ(Pixel(1, 1), kRed);
}

// The advanced mode is never switched on here, so the shift by 4 must be ignored and the red pixel
// must land in column 0, not in column 4. The inner block ends the surface's life before the image
// is released.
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
  // The top byte of an RGB24 pixel is unused and its content undefined, so it is masked off before
  // comparing.
  EXPECT_EQ(
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image))[0] & 0xFFFFFF,
      0xFF0000u);
  cairo_surface_destroy(image);
}

TEST_F(CairoPicture, EvenOddLeavesTheStarsMiddleEmptyAndWindingFillsIt) {
  test::CheckFillModesOfASelfCrossingStar(*this);
  EXPECT_EQ(surface_.LiveObjects(), 0);
}

// The arcs lie on a circle of radius 20 around (32, 32). The quarters counted keep three pixels
// away from the axes, so the 3-pixel pen at an arc's end does not spill into a quarter that should
// be empty.
TEST_F(CairoPicture, ArcRunsCounterClockwiseOnScreenTowardSmallerAngles) {
  test::CheckArcTowardSmallerAngles(*this);
  const SurfaceObject pen = surface_.CreatePen(3, kWhite);
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  const auto lit = [](Colour c) { return c != kBlack; };
  // The other way round: every quarter but that one.
  Fill(kBlack);
  // Starts at the top and ends at the right. Counter-clockwise that runs through the left and the
  // bottom, 270 degrees, and leaves only the upper right quarter dark.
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
  // Cairo centres a stroke on its coordinates, so an unshifted one-pixel line at y = 5 would be
  // spread in half strength over rows 4 and 5. Full white in row 5 and black on both sides show
  // that it is moved onto whole pixels.
  surface_.Line(10, 5, 30, 5);
  EXPECT_EQ(Pixel(20, 5), kWhite);
  EXPECT_EQ(Pixel(20, 4), kBlack);
  EXPECT_EQ(Pixel(20, 6), kBlack);

  surface_.SelectObject(surface_.GetStockObject(StockObject::hollowBrush));
  surface_.Ellipse(Rect{20, 20, 40, 30});
  // The search begins at row 10 to leave out the line drawn in row 5.
  const Rect ring = Bounds(Rect{0, 10, 64, 64}, [](Colour c) { return c != kBlack; });
  // The box's right and bottom are exclusive, so the outline must touch columns 20 and 39 and rows
  // 20 and 29, and go no further.
  EXPECT_EQ(ring, (Rect{20, 20, 40, 30}));
  EXPECT_EQ(Pixel(30, 25), kBlack);  // hollow
  surface_.SelectObject(oldPen);
  surface_.DeleteObject(pen);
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
  // The picture must be plain grey here, as the shared case leaves it, since the bounds below take
  // whatever is not grey for text.
  DrawCaption(surface_, 40, narrow, "A rather long name");
  const Rect drawn = Bounds([](Colour c) { return c != kGrey; });
  // Rules out an empty result, which would pass the checks on the edges without showing anything.
  // Those checks allow one pixel on each side.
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
  // The second string is the first with only the "&" taken out, which leaves two spaces. Equal
  // widths would mean the character had been swallowed, as a GDI prefix is.
  EXPECT_GT(surface_.MeasureText("Tom & Jerry").Width(),
            surface_.MeasureText("Tom  Jerry").Width());
  EXPECT_GT(surface_.MeasureText("Ren\xE9\x80\xFF").Width(), surface_.MeasureText("Ren").Width());
  surface_.SelectObject(old);
  surface_.DeleteObject(font);
  Fill(kGrey);
  // 0xC3 opens a two-byte UTF-8 sequence that "(" cannot complete. Handed to Cairo as it is, such
  // text puts the context into an error state and later drawing is lost, which the blue fill
  // afterwards would reveal.
  DrawCaption(surface_, 24, Rect{0, 0, 240, 100}, "\xC3\x28\x80 Caf\xE9");
  EXPECT_GT(Bounds(Light).Width(), 20);
  Fill(kBlue);
  EXPECT_EQ(Pixel(5, 5), kBlue);  // still drawing

  std::string utf8;
  // 0xE9 becomes the two bytes C3 A9, 0x80 is the euro sign with three bytes, and 0x81, which has
  // no character in Windows-1252, becomes the replacement character U+FFFD.
  Windows1252ToUtf8("a\xE9\x80\x81", utf8);
  EXPECT_EQ(utf8, "a\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD");
}

// The figures as the parade draws them: every pixel the Cairo surface changes lies where the
// renderer's recorded calls put ink, and the recorded extent is all drawn.
class FigureGeometry : public CairoPicture {
 protected:
  FigureGeometry() : CairoPicture(400, 400) {}
};

// Sits inside the 400 by 400 picture with room on all sides, so ink that strays over the edge
// lands on real pixels.
constexpr Rect kFigureBox{50, 40, 350, 340};

// A rectangle grown by a margin on every side.
Rect Grown(const Rect& r, int by) {
  return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}
// Shared edges count as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Where the recorded calls put ink, pen included, the box's background fill left out.
Rect RecordedInk(const test::RecordingSurface& recording, int& widestPen) {
  // Starts inside out, so the first point added sets all four sides. Without a drawing call it
  // stays that way.
  Rect ink{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  widestPen = 1;
  const auto add = [&](double x, double y, int pen) {
    // Half the pen, rounded up: a 3-pixel pen at x = 10 gives 2, and the extent runs from 8 to an
    // exclusive 13.
    const int half = (pen + 1) / 2;
    ink = Rect{std::min(ink.left, static_cast<int>(std::floor(x)) - half),
               std::min(ink.top, static_cast<int>(std::floor(y)) - half),
               std::max(ink.right, static_cast<int>(std::ceil(x)) + half + 1),
               std::max(ink.bottom, static_cast<int>(std::ceil(y)) + half + 1)};
  };
  for (const test::SurfaceCall& call : recording.DrawingCalls()) {
    const test::RecordedObject& penObject = recording.Object(call.pen);
    // A solid pen of width 0 still counts as one pixel; another kind of pen, such as the null pen,
    // adds no margin.
    const int pen = penObject.what == "solid pen" ? std::max(penObject.width, 1) : 0;
    widestPen = std::max(widestPen, pen);
    if (call.name == "Line") {
      add(call.ints[0], call.ints[1], pen);
      add(call.ints[2], call.ints[3], pen);
    } else if (call.name == "Polyline" || call.name == "Polygon") {
      for (const PixelPoint& p : call.points) add(p.x, p.y, pen);
    } else if (call.name == "Ellipse") {
      add(call.rect.left, call.rect.top, pen);
      // The box's right and bottom are exclusive, so the last pixel inked is one less.
      add(call.rect.right - 1, call.rect.bottom - 1, pen);
    } else if (call.name == "Arc") {
      // Sampled from the start radial toward smaller angles, as the interface promises.
      const Rect& b = call.rect;
      const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
      const double rx = (b.Width() - 1) / 2.0, ry = (b.Height() - 1) / 2.0;
      // Dividing by the radii turns the ellipse into a circle, so the angles are those of the
      // cosine and sine used below. Since y grows downward, smaller angles run counter-clockwise
      // on screen.
      const double from = std::atan2((call.ints[1] - cy) / ry, (call.ints[0] - cx) / rx);
      // The end is brought below the start by whole turns: from 0 to pi/2 becomes 0 to -3pi/2,
      // three quarters round. Equal radials give a full turn.
      double to = std::atan2((call.ints[3] - cy) / ry, (call.ints[2] - cx) / rx);
      while (to >= from) to -= 2 * kPi;
      // Even for a full circle of radius 150, the outline bulges less than 0.2 pixels beyond
      // neighbouring samples, which the rounding and margins in add absorb.
      for (int i = 0; i <= 64; ++i) {
        const double a = from + (to - from) * i / 64;
        add(cx + rx * std::cos(a), cy + ry * std::sin(a), pen);
      }
    } else if (call.name == "StretchBitmap") {
      // A turned bitmap can have its extreme points at different corners, so all four go through
      // the transform. No pen takes part, hence the width 0.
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

// Feeds the body the same fixed music values in steps of 0.05, then places the joints once from
// the state reached. With 0 seconds no step runs and only the joints are placed.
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

// Draws each pose twice, once into a recorder and once through Cairo, and compares the two extents
// both ways. One direction catches ink in the wrong place, the other catches parts that were not
// drawn.
TEST_F(FigureGeometry, PixelsLieWhereTheRecordedCallsPutThem) {
  EmbeddedFigures builtins;
  CairoBitmapMaker maker;
  std::vector<std::unique_ptr<Body>> bodies;
  RandomGenerator random;
  // Runs until an id has no text; the assertion after the loop makes sure it did not end early.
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
      // The same body serves all three rounds, so each pose goes on from the state the round
      // before left.
      Body& body = *bodies[i];
      Pose(body, seconds);
      test::RecordingSurface recording;
      DrawFigure(recording, kFigureBox, body, nullptr);
      int widestPen = 1;
      const Rect recorded = RecordedInk(recording, widestPen);

      Fill(kBlack);
      DrawFigure(surface_, kFigureBox, body, nullptr);
      // The figure's box is filled with the first limb's colour, so the figure is whatever differs
      // from it, not whatever differs from black.
      const Colour background = body.limbs.empty() ? 0 : body.limbs[0].col.rgb;
      const Rect drawn = Bounds(kFigureBox, [&](Colour c) { return c != background; });
      // An empty drawing would lie inside the recorded extent as well, so it has to be ruled out
      // first.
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
      // The recorded extent includes pen margins that the real ink may not fill. A 5-pixel pen
      // allows 2 + 3 = 5 pixels on each side.
      EXPECT_TRUE(Inside(clipped, Grown(drawn, widestPen / 2 + 3)))
          << "drawn " << drawn.left << "," << drawn.top << "," << drawn.right << "," << drawn.bottom
          << " recorded " << clipped.left << "," << clipped.top << "," << clipped.right << ","
          << clipped.bottom;
      // Outside the box nothing changes.
      EXPECT_EQ(CountPixels(Rect{0, 0, 400, kFigureBox.top}, [](Colour c) { return c != kBlack; }),
                0);
      // Checked after each drawing, so an object left behind is reported with the figure and pose
      // that left it.
      EXPECT_EQ(surface_.LiveObjects(), 0);
      EXPECT_EQ(surface_.FailedDeletes(), 0);
    }
  }
}

}  // namespace
}  // namespace quill
