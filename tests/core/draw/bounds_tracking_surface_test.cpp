/*
 * Draws through a BoundsTrackingSurface laid over a RecordingSurface and checks the rectangle it
 * reports for the pixels touched. The inner surface stands in for the device: it keeps the
 * forwarded calls and counts the objects still alive, so a test can check both the bounds and what
 * was passed on. Bounds add up over a surface's whole life and depend on the pen, font, transform
 * and mode in force at each call, so the order of selecting, drawing and restoring matters. Most
 * checks come in pairs, one that the bounds are large enough and one that they are not needlessly
 * large.
 */
#include "draw/bounds_tracking_surface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/recording_surface.h"

namespace quill {
namespace {

using test::RecordingSurface;
using test::TestBitmap;

// Left, top, right, bottom. It is the clip handed to each tracking surface, so reported bounds
// stop at these edges.
const Rect kView{0, 0, 1000, 800};

// Whether outer holds inner entirely.
bool Holds(const Rect& outer, const Rect& inner) {
  // Shared edges count as held, so a rectangle holds itself.
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

TEST(BoundsTrackingSurface, NothingDrawnIsEmptyAndEveryCallReachesTheInnerSurface) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  const SurfaceObject pen = surface.CreatePen(3, MakeColour(1, 2, 3));
  const SurfaceObject old = surface.SelectObject(pen);
  surface.SelectObject(old);
  surface.DeleteObject(pen);
  // Making, selecting and deleting a pen touches no pixels, so the bounds are still the empty
  // rectangle.
  EXPECT_EQ(surface.Bounds(), Rect{});
  surface.Line(10, 20, 30, 40);
  // An assertion that stops the test, since the next line indexes the first call.
  ASSERT_EQ(inner.CallsNamed("Line").size(), 1u);
  EXPECT_EQ(inner.CallsNamed("Line")[0].ints, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(inner.LiveObjects(), 0);
  EXPECT_TRUE(inner.Misuses().empty());
}

// Each drawing call's bounds hold the pixels it can touch, and stay close to them.
TEST(BoundsTrackingSurface, HoldsWhatEachCallTouchesWidenedByHalfThePen) {
  struct Case {
    const char* what;
    int penWidth;
    // A plain function pointer, so the lambdas below can capture nothing; they can still name
    // kTriangle because it is static.
    void (*draw)(DrawingSurface&);
    Rect touched;  // the geometry, before the pen's half width
    bool stroked = true;
  };
  static const PixelPoint kTriangle[] = {{100, 300}, {160, 200}, {220, 320}};
  const Case cases[] = {
      {"line", 1, [](DrawingSurface& s) { s.Line(200, 100, 100, 150); }, {100, 100, 200, 150}},
      {"wide line",
       20,
       [](DrawingSurface& s) { s.Line(200, 100, 100, 150); },
       {100, 100, 200, 150}},
      {"polygon", 9, [](DrawingSurface& s) { s.Polygon(kTriangle, 3); }, {100, 200, 220, 320}},
      {"polyline", 4, [](DrawingSurface& s) { s.Polyline(kTriangle, 3); }, {100, 200, 220, 320}},
      {"ellipse",
       6,
       [](DrawingSurface& s) {
         s.Ellipse(Rect{50, 60, 90, 100});
       },
       {50, 60, 90, 100}},
      {"arc",
       6,
       [](DrawingSurface& s) {
         // The corners come in reverse order, right before left and bottom before top; the bounds
         // must still come out as the ordered box 50, 60, 90, 100.
         s.Arc(Rect{90, 100, 50, 60}, 0, 0, 1, 1);
       },
       {50, 60, 90, 100}},
      {"fill",
       30,
       [](DrawingSurface& s) {
         s.FillRect(Rect{5, 6, 7, 8}, 0);
       },
       {5, 6, 7, 8},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New surfaces for each case, because bounds only grow and an earlier case's would hide a
    // later one's.
    RecordingSurface inner;
    BoundsTrackingSurface surface(inner, kView);
    const SurfaceObject pen = surface.CreatePen(c.penWidth, 0);
    const SurfaceObject old = surface.SelectObject(pen);
    c.draw(surface);
    surface.SelectObject(old);
    surface.DeleteObject(pen);
    // Rounded up, so a pen of 9 widens by 5 and a pen of 1 by 1. The fill has a pen of 30 selected
    // but is not stroked, so it widens by nothing.
    const int half = c.stroked ? (c.penWidth + 1) / 2 : 0;
    const Rect wanted{c.touched.left - half, c.touched.top - half, c.touched.right + half,
                      c.touched.bottom + half};
    const Rect bounds = surface.Bounds();
    EXPECT_TRUE(Holds(bounds, wanted));
    // Up to 4 pixels of slack on each side. Without this check, bounds covering the whole view
    // would pass.
    EXPECT_TRUE(
        Holds(Rect{wanted.left - 4, wanted.top - 4, wanted.right + 4, wanted.bottom + 4}, bounds));
  }
}

TEST(BoundsTrackingSurface, FollowsWhichPenIsSelectedAndWhatItReplaced) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  const SurfaceObject wide = surface.CreatePen(40, 0);
  const SurfaceObject thin = surface.CreatePen(1, 0);
  const SurfaceObject device = surface.SelectObject(wide);
  surface.SelectObject(thin);  // replaces the wide one, which is remembered as 40
  surface.Line(500, 500, 500, 500);
  // Had the wide pen still been counted, this single point would be at least 40 across.
  EXPECT_LT(surface.Bounds().Width(), 10);
  surface.SelectObject(wide);
  surface.Line(100, 100, 100, 100);
  // Half of 40 to the left of 100 is 80, so the width must be found again by handle when the pen
  // is reselected.
  EXPECT_LE(surface.Bounds().left, 80);
  surface.SelectObject(device);  // the device's own pen: one pixel
  surface.Line(900, 700, 900, 700);
  // A width of 40 left over from the wide pen would reach 920.
  EXPECT_LT(surface.Bounds().right, 910);
  surface.SelectObject(thin);
  surface.SelectObject(device);
  surface.DeleteObject(wide);
  surface.DeleteObject(thin);
  EXPECT_EQ(inner.LiveObjects(), 0);
}

TEST(BoundsTrackingSurface, ARotatedBitmapIsBoundedByItsTurnedCorners) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  TestBitmap bitmap(10, 10);
  surface.SetAdvancedGraphicsMode();
  // A quarter turn about (300, 300): the 200 x 20 strip right of the centre stands upright.
  surface.SetWorldTransform({0, 1, -1, 0, 600, 0});
  // The matrix sends (x, y) to (600 - y, x), so corner (300, 290) lands on (310, 300) and (500,
  // 310) on (290, 500).
  surface.StretchBitmap(bitmap, Rect{300, 290, 500, 310}, RasterOp::copy);
  surface.SetWorldTransform({});
  const Rect bounds = surface.Bounds();
  EXPECT_TRUE(Holds(bounds, Rect{290, 300, 310, 500}));
  EXPECT_LT(bounds.Width(), 30);
  EXPECT_LT(bounds.Height(), 210);
}

TEST(BoundsTrackingSurface, WithoutTheAdvancedModeTheTransformDoesNotApply) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  surface.SetWorldTransform({0, 1, -1, 0, 600, 0});
  surface.FillRect(Rect{300, 290, 500, 310}, 0);
  EXPECT_TRUE(Holds(surface.Bounds(), Rect{300, 290, 500, 310}));
  // The fill is 20 high as given; turned, it would be 200 high.
  EXPECT_LT(surface.Bounds().Height(), 30);
}

TEST(BoundsTrackingSurface, TextReachesAsFarAsItMeasuresWhateverItsBox) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  const SurfaceObject font = surface.CreateFont(FontRequest{20, 700});
  const SurfaceObject old = surface.SelectObject(font);
  // 40 characters at 12 pixels: 480 wide, centred on 500 in a box only 10 wide.
  const std::string text(40, 'W');
  surface.DrawText(text, Rect{495, 100, 505, 102}, TextAlign::centre);
  surface.SelectObject(old);
  surface.DeleteObject(font);
  // The bottom of 120 comes from the font's height of 20 below the box's top, not from the box,
  // which is only 2 high.
  EXPECT_TRUE(Holds(surface.Bounds(), Rect{260, 100, 740, 120}));
}

TEST(BoundsTrackingSurface, IsCutToTheClipAndEmptyWhenAllFallsOutside) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  surface.FillRect(Rect{-50, -50, -10, -10}, 0);
  EXPECT_EQ(surface.Bounds(), Rect{});
  surface.FillRect(Rect{-50, 700, 2000, 900}, 0);
  // The top edge lies two pixels above the fill; the other three sides run past the view and are
  // cut to it.
  EXPECT_EQ(surface.Bounds(), (Rect{0, 700 - 2, 1000, 800}));
}

// Over a picture that is black outside what is drawn, a black fill changes only what was
// drawn before it: it is cut to the bounds so far and adds nothing. Any other fill counts in
// full, and so does a black one over a picture that may hold anything.
TEST(BoundsTrackingSurface, OverBlackABlackFillIsCutToWhatWasDrawnBeforeIt) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView, Outside::black);
  const SurfaceObject stockBlack = surface.GetStockObject(StockObject::blackBrush);
  const SurfaceObject black = surface.CreateSolidBrush(MakeColour(0, 0, 0));
  const SurfaceObject red = surface.CreateSolidBrush(MakeColour(255, 0, 0));
  surface.FillRect(Rect{100, 100, 300, 300}, black);  // nothing drawn yet: nothing to do
  EXPECT_TRUE(inner.CallsNamed("FillRect").empty());
  surface.FillRect(Rect{150, 150, 160, 160}, red);
  // Kept as reported rather than as 150 to 160, because the bounds may be a little wider than the
  // fill, and black fills are cut to these bounds.
  const Rect redBounds = surface.Bounds();
  surface.FillRect(Rect{100, 100, 300, 300}, black);
  surface.FillRect(Rect{0, 0, 155, 155}, stockBlack);
  EXPECT_EQ(surface.Bounds(), redBounds);
  const std::vector<test::SurfaceCall> fills = inner.CallsNamed("FillRect");
  // The red fill and the two black ones after it; the first black fill never reached the inner
  // surface.
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills[1].rect, redBounds);
  // The fill from 0 to 155 overlaps the bounds so far only from their top left corner to 155.
  EXPECT_EQ(fills[2].rect, (Rect{redBounds.left, redBounds.top, 155, 155}));
  // Black is every channel at 0: colours with no red, or no blue, count in full.
  for (const Colour colour : {MakeColour(0, 40, 200), MakeColour(90, 0, 0), MakeColour(0, 0, 1)}) {
    const SurfaceObject dark = surface.CreateSolidBrush(colour);
    const int x = 500 + static_cast<int>(colour & 0xFF);
    const Rect box{x, 500, x + 10, 510};
    surface.FillRect(box, dark);
    EXPECT_TRUE(Holds(surface.Bounds(), box)) << std::hex << colour;
    surface.DeleteObject(dark);
  }

  // Deleted, the brush's handle may come back as another colour's.
  surface.DeleteObject(black);
  surface.SetAdvancedGraphicsMode();
  surface.SetWorldTransform({0, 1, -1, 0, 600, 0});
  surface.FillRect(Rect{400, 400, 410, 410}, stockBlack);  // turned: counted in full
  EXPECT_GT(surface.Bounds().bottom, 400);
  surface.DeleteObject(red);

  // Made without Outside::black, so what lies under the fill is unknown and even a black first
  // fill counts in full.
  BoundsTrackingSurface anything(inner, kView);
  anything.FillRect(Rect{100, 100, 300, 300}, anything.GetStockObject(StockObject::blackBrush));
  EXPECT_TRUE(Holds(anything.Bounds(), Rect{100, 100, 300, 300}));
  EXPECT_EQ(inner.LiveObjects(), 0);
}

TEST(BoundsTrackingSurface, MorePensThanItCanFollowMakesTheWholeClip) {
  RecordingSurface inner;
  BoundsTrackingSurface surface(inner, kView);
  std::vector<SurfaceObject> pens;
  for (int i = 0; i < 9; ++i) pens.push_back(surface.CreatePen(1, 0));
  surface.Line(1, 1, 1, 1);
  // None of the nine pens is selected and the line is a single point, yet the bounds are the whole
  // view: once a pen's width may have been lost, too large an answer is the only one sure to hold
  // the ink.
  EXPECT_EQ(surface.Bounds(), kView);
  for (SurfaceObject pen : pens) surface.DeleteObject(pen);
}

}  // namespace
}  // namespace quill
