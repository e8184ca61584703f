// DrawFigure checked call by call on the recording surface, with poses set by hand.
#include "draw/figure_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "draw/figure_mapping.h"
#include "draw/limb_points.h"
#include "support/recording_surface.h"

namespace quill {
namespace {

using test::RecordingSurface;
using test::SurfaceCall;
using test::TestBitmap;

constexpr double kPi = 3.14159265358979323846;
// Colours keep red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Rect kBox300{0, 0, 300, 300};  // scale 30: figure (x, y) is pixel (150 + 30x, ...)

// Sets the stored kind and the shown kind alike. The grey default differs from the white that a
// default colour is drawn in, so a test can tell whether the stored rgb was used.
ColourSpec Shown(ColourKind kind, Colour rgb = 0x808080) {
  ColourSpec colour;
  colour.kind = colour.shownKind = kind;
  colour.rgb = rgb;
  return colour;
}
ColourSpec Rgb(Colour rgb) { return Shown(ctRGB, rgb); }
// The index is a position in body.bitmaps and isn't checked here, so tests can pass -1 or one past
// the end on purpose.
ColourSpec BitmapFill(int index) {
  ColourSpec colour = Shown(ctBitmap);
  colour.bitmapIndex = index;
  return colour;
}

// Length and angle follow from the two end points, so the limb agrees with itself. baseAngle
// equals angle, which leaves no sweep; an arc has to set its own afterwards.
Limb MakeLimb(LimbKind kind, Point2 start, Point2 end, ColourSpec colour, double thickness = 1) {
  Limb limb;
  limb.kind = kind;
  limb.start = start;
  limb.end = end;
  limb.col = colour;
  limb.thickness = thickness;
  limb.length = std::hypot(end.x - start.x, end.y - start.y);
  limb.angle = limb.baseAngle = std::atan2(end.y - start.y, end.x - start.x);
  return limb;
}
Limb LineLimb(Point2 start, Point2 end, ColourSpec colour = Rgb(kRed), double thickness = 1) {
  return MakeLimb(LimbKind::line, start, end, colour, thickness);
}
// An arc of radius `length` around start from baseAngle to angle (sweep a1).
Limb ArcLimb(Point2 start, double baseAngle, double a1, double length) {
  // Start stands in for the end as well, giving length and angle 0 for now; the lines below
  // overwrite both.
  Limb limb = MakeLimb(LimbKind::arc, start, start, Rgb(kRed));
  limb.a1 = a1;
  limb.length = length;
  limb.baseAngle = baseAngle;
  limb.angle = baseAngle + a1;
  // The end depends on limb.angle, so it's worked out after base angle and sweep are added. With
  // start (0, 0), base 0, sweep 1 and length 1 it's (cos 1, sin 1), about (0.54, 0.84).
  limb.end = {start.x + length * std::cos(limb.angle), start.y + length * std::sin(limb.angle)};
  return limb;
}
// The end lies on the rim at the given angle, not at the centre. An outline through this limb uses
// that rim point, and a bitmap fill is turned by the same angle.
Limb CircleLimb(Point2 centre, double radius, double angle, ColourSpec colour = Rgb(kRed)) {
  Limb limb = MakeLimb(LimbKind::circle, centre, centre, colour);
  limb.length = radius;
  limb.angle = limb.baseAngle = angle;
  limb.end = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  return limb;
}

// Marks the place among the shapes where the limbs themselves are drawn. A figure whose list lacks
// it draws its shapes alone.
Shape LimbsShape() {
  Shape shape;
  shape.isLimbs = true;
  return shape;
}
// Each point names a limb by its index in body.limbs, where 0 is the background limb that
// SetFigure inserts.
Shape Outline(std::vector<ShapePoint> points, ColourSpec line, ColourSpec brush,
              double thickness = 1) {
  Shape shape;
  shape.points = std::move(points);
  shape.lineColour = line;
  shape.brushColour = brush;
  shape.lineThickness = thickness;
  return shape;
}
// The two points that make a circle limb a circle shape.
std::vector<ShapePoint> CirclePoints(int limb) { return {{limb, true}, {limb, false}}; }

// Limb 0 (the background) then the given limbs; shapes default to the limbs alone.
void SetFigure(Body& body, std::vector<Limb> limbs, std::vector<Shape> shapes = {LimbsShape()},
               Colour background = 0x102030) {
  // The root goes in at the front, so the first limb a test passes is body.limbs[1], and shape
  // points count from 1.
  Limb root;
  root.col = Rgb(background);
  limbs.insert(limbs.begin(), root);
  body.limbs = std::move(limbs);
  // Counted after the insertion, so it includes the root: two limbs passed in give 3.
  body.nlimbs = static_cast<int>(body.limbs.size());
  body.shapes = std::move(shapes);
}

// Leaving out the mask gives an opaque picture, and leaving out the image gives a mask alone. The
// body owns both through unique pointers, so it must outlive any comparison with recorded bitmap
// pointers.
void AddBitmap(Body& body, int width, int height, bool withMask, bool withImage = true) {
  FigureBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  if (withImage) bitmap.image = std::make_unique<TestBitmap>(width, height);
  if (withMask) bitmap.mask = std::make_unique<TestBitmap>(width, height);
  body.bitmaps.push_back(std::move(bitmap));
}

struct Result {
  bool ok;
  std::string error;
};
Result Draw(RecordingSurface& surface, const Body& body, const Rect& box = kBox300) {
  // A marker text, not an empty string: if it's still there after a successful call, DrawFigure
  // didn't write to the error at all.
  Result result{false, "untouched"};
  result.ok = DrawFigure(surface, box, body, &result.error);
  return result;
}

// What every call must leave behind, whatever it drew.
void ExpectCleanSurface(const RecordingSurface& surface) {
  // Holds only if the test made no objects on the surface itself. A test that does so has to count
  // its own, as the one with the caller's pen and brush does.
  EXPECT_EQ(surface.LiveObjects(), 0);
  EXPECT_TRUE(surface.SelectionsRestored());
  // The streamed text is evaluated only when the check fails, so front() isn't called on an empty
  // list.
  EXPECT_TRUE(surface.Misuses().empty()) << surface.Misuses().front();
  EXPECT_EQ(surface.Transform(), WorldTransform{});
  // The two modes are expected to be on after the call, while the transform above has to be back
  // at its default.
  EXPECT_TRUE(surface.AdvancedGraphicsMode());
  EXPECT_TRUE(surface.ColourOnColourStretch());
}

TEST(DrawFigure, FillsTheBackgroundThenDrawsLimbsInPixels) {
  Body body;
  SetFigure(body, {LineLimb({0, 0}, {1, -2}), LineLimb({1, -2}, {-1, 0.5})});
  body.limbs[0].col = Shown(ctEffect, 0x445566);  // an effect's current colour is still used
  RecordingSurface surface;
  const Result result = Draw(surface, body, {10, 20, 310, 320});
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.error, "untouched");

  const std::vector<SurfaceCall> drawn = surface.DrawingCalls();
  // One fill and two lines. With scale 30 the box centre (160, 170) is the figure's origin, so (1,
  // -2) lands on (160 + 30, 170 - 60) = (190, 110), and (-1, 0.5) on (130, 185).
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].name, "FillRect");
  EXPECT_EQ(drawn[0].rect, (Rect{10, 20, 310, 320}));
  // The brush is already deleted by now, as the last check confirms, so this relies on the
  // recording surface still describing deleted objects.
  EXPECT_EQ(surface.Object(drawn[0].object).colour, 0x445566u);
  EXPECT_EQ(drawn[1].ints, (std::vector<int>{160, 170, 190, 110}));
  EXPECT_EQ(drawn[2].ints, (std::vector<int>{190, 110, 130, 185}));
  EXPECT_EQ(surface.Object(drawn[1].brush).what, "hollow brush");
  ExpectCleanSurface(surface);
}

// The width is trunc(0.03 x thickness x scale + 0.5). At scale 10 and thickness 1 that's
// trunc(0.8) = 0; at scale 100 and thickness 1.7 it's trunc(5.6) = 5.
TEST(DrawFigure, PenWidthFollowsScaleAndThickness) {
  struct Case {
    Rect box;
    double thickness;
    int width;
  } cases[] = {
      {kBox300, 1, 1},           // trunc(0.03 x 30 + 0.5)
      {{0, 0, 100, 100}, 1, 0},  // scale 10: the thinnest line
      {kBox300, 2, 2},
      {{0, 0, 1000, 1000}, 1.7, 5},
  };
  for (const Case& c : cases) {
    Body body;
    SetFigure(body, {LineLimb({0, 0}, {1, 1}, Rgb(kRed), c.thickness)});
    RecordingSurface surface;
    Draw(surface, body, c.box);
    // The checked at() makes a missing line fail the test with an exception instead of reading
    // past the end.
    const SurfaceCall line = surface.CallsNamed("Line").at(0);
    EXPECT_EQ(surface.Object(line.pen).width, c.width) << c.thickness;
    EXPECT_EQ(surface.Object(line.pen).colour, kRed);
  }
}

// An invisible limb is skipped without counting as a problem. A bitmap colour can't be used for a
// line, so it's reported, yet the limb is still drawn in its stored rgb. The limbs end at x = 1,
// 2, 3 and 4 so that each line can be recognised.
TEST(DrawFigure, LimbColourKinds) {
  Body body;
  SetFigure(body,
            {LineLimb({0, 0}, {1, 0}, Shown(ctNone, kRed)),
             LineLimb({0, 0}, {2, 0}, Shown(ctDefault, kRed)), LineLimb({0, 0}, {3, 0}, Rgb(kBlue)),
             LineLimb({0, 0}, {4, 0}, Shown(ctBitmap))});
  RecordingSurface surface;
  const Result result = Draw(surface, body);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "line colour");
  const std::vector<SurfaceCall> lines = surface.CallsNamed("Line");
  ASSERT_EQ(lines.size(), 3u);  // the invisible limb draws nothing
  // 150 + 30 x 2 = 210 is the end of the second limb, so the one left out is the invisible first.
  EXPECT_EQ(lines[0].ints[2], 210);
  EXPECT_EQ(surface.Object(lines[0].pen).colour, kWhite);  // default colour
  EXPECT_EQ(surface.Object(lines[1].pen).colour, kBlue);
  EXPECT_EQ(surface.Object(lines[2].pen).colour, 0x808080u);  // a bitmap colour's stored rgb
  ExpectCleanSurface(surface);
}

TEST(DrawFigure, MakesAPenOnlyWhenColourOrWidthChanges) {
  Body body;
  SetFigure(body, {LineLimb({0, 0}, {1, 0}, Rgb(kRed)), LineLimb({0, 0}, {2, 0}, Rgb(kRed)),
                   LineLimb({0, 0}, {3, 0}, Rgb(kRed), 3), LineLimb({0, 0}, {4, 0}, Rgb(kRed), 3),
                   LineLimb({0, 0}, {5, 0}, Rgb(kBlue), 3)});
  RecordingSurface surface;
  Draw(surface, body);
  // The initial white pen, then red 1, red 3 and blue 3.
  const std::vector<SurfaceCall> pens = surface.CallsNamed("CreatePen");
  // Five limbs need three pens beyond the initial one, because the second and fourth repeat the
  // colour and width before them. Thickness 3 at scale 30 gives trunc(2.7 + 0.5) = 3.
  ASSERT_EQ(pens.size(), 4u);
  EXPECT_EQ(pens[0].ints, (std::vector<int>{0, static_cast<int>(kWhite)}));
  EXPECT_EQ(pens[2].ints, (std::vector<int>{3, static_cast<int>(kRed)}));
  // A pen that is replaced lives until the next replacement: white goes when red 3 comes.
  const std::vector<SurfaceCall>& calls = surface.Calls();
  // Finds the first matching call. When there's none it returns the call count, which is larger
  // than any real position.
  auto position = [&](const std::string& name, SurfaceObject object) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name == name && calls[i].object == object) return i;
    }
    return calls.size();
  };
  // The pair brackets the deletion between two creations. A white pen that was never deleted would
  // pass this check, but its position, the call count, fails the next.
  EXPECT_GT(position("DeleteObject", pens[0].object), position("CreatePen", pens[1].object));
  EXPECT_LT(position("DeleteObject", pens[0].object), position("CreatePen", pens[2].object));
  ExpectCleanSurface(surface);
}

// An arc becomes a straight line when its ends are a few pixels apart and its sweep is short. Both
// conditions count: a sweep of 6.2 also ends near its start, but a chord there would lose almost
// the whole circle. The end with the greater angle comes first, which is why the negative sweep
// yields the same numbers as the positive one.
TEST(DrawFigure, ShortArcsBecomeChords) {
  struct Case {
    const char* what;
    double baseAngle, a1;
    const char* call;
    // The offset from the centre is cut off, not rounded: for angle 2, 30 cos 2 = -12.48 becomes
    // -12 and x is 138, where rounding down would give 137.
    std::vector<int> ints;  // the chord's ends, or the arc's start and end radials
  } cases[] = {
      // r = 30 around (150, 150): 30 (cos, sin) 0.2 = (29.4, 5.96) truncates to (29, 5).
      {"short sweep, ends 5 pixels apart", 0, 0.2, "Line", {179, 155, 180, 150}},
      {"same with a negative sweep", 0.2, -0.2, "Line", {179, 155, 180, 150}},
      {"long sweep", 0, 1, "Arc", {166, 175, 180, 150}},
      {"ends near but sweep past pi", 0, 6.2, "Arc", {179, 148, 180, 150}},
      {"negative cosine truncates toward zero", 0, 2, "Arc", {138, 177, 180, 150}},
  };
  for (const Case& c : cases) {
    Body body;
    SetFigure(body, {ArcLimb({0, 0}, c.baseAngle, c.a1, 1)});
    RecordingSurface surface;
    EXPECT_TRUE(Draw(surface, body).ok);
    const std::vector<SurfaceCall> drawn = surface.DrawingCalls();
    ASSERT_EQ(drawn.size(), 2u) << c.what;
    EXPECT_EQ(drawn[1].name, c.call) << c.what;
    EXPECT_EQ(drawn[1].ints, c.ints) << c.what;
    if (drawn[1].name == "Arc") {
      // The arc's box is that of the whole circle, 150 plus and minus the radius of 30, whatever
      // the sweep.
      EXPECT_EQ(drawn[1].rect, (Rect{120, 120, 180, 180})) << c.what;
    }
  }
}

TEST(DrawFigure, CircleLimbIsAnOutlinedCircle) {
  Body body;
  SetFigure(body, {CircleLimb({1, 0}, 0.52, 0.3)});
  RecordingSurface surface;
  Draw(surface, body);
  const SurfaceCall ellipse = surface.CallsNamed("Ellipse").at(0);
  // The centre (1, 0) is pixel (180, 150). Rounding the radius to 16 would make the box two pixels
  // wider and taller than this.
  EXPECT_EQ(ellipse.rect, (Rect{165, 135, 195, 165}));  // R = trunc(15.6)
  EXPECT_EQ(surface.Object(ellipse.brush).what, "hollow brush");
}

struct BitmapCase {
  const char* what;
  int width, height;
  bool mask, image;
  double angle;
  Rect dest;
  // The expected copies in drawing order. The mask has to go down first with andSource to clear
  // the picture's place before orSource adds the image.
  std::vector<RasterOp> ops;
};

TEST(DrawFigure, CircleShapeFitsItsBitmapTurnedByTheLimb) {
  // A circle of radius 1 at the centre is the box (120, 120, 180, 180), 60 x 60.
  const BitmapCase cases[] = {
      {"wide, masked",
       200,
       100,
       true,
       true,
       0.5,
       {120, 135, 180, 165},
       {RasterOp::andSource, RasterOp::orSource}},
      {"tall, opaque", 100, 200, false, true, 0, {135, 120, 165, 180}, {RasterOp::copy}},
      {"square, mask only", 50, 50, true, false, -1, {120, 120, 180, 180}, {RasterOp::andSource}},
  };
  // The picture is scaled to fit the 60 x 60 box with its proportions kept, then centred. 200 x
  // 100 becomes 60 x 30, so its top is 150 - 15 = 135; 100 x 200 becomes 30 x 60, with its left at
  // 135. The 50 x 50 one is enlarged to fill the box.
  for (const BitmapCase& c : cases) {
    Body body;
    // This list replaces the default limbs shape, so the circle limb isn't drawn on its own and
    // the one ellipse found below belongs to the shape.
    SetFigure(body, {CircleLimb({0, 0}, 1, c.angle)},
              {Outline(CirclePoints(1), Rgb(kBlue), BitmapFill(0))});
    AddBitmap(body, c.width, c.height, c.mask, c.image);
    RecordingSurface surface;
    EXPECT_TRUE(Draw(surface, body).ok) << c.what;

    const std::vector<SurfaceCall> copies = surface.CallsNamed("StretchBitmap");
    ASSERT_EQ(copies.size(), c.ops.size()) << c.what;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      EXPECT_EQ(copies[i].rect, c.dest) << c.what;
      EXPECT_EQ(copies[i].ints[0], static_cast<int>(c.ops[i])) << c.what;
      const FigureBitmap& bitmap = body.bitmaps[0];
      // The mask goes with andSource; the image serves both orSource and a plain copy.
      const DrawingObject* want =
          c.ops[i] == RasterOp::andSource ? bitmap.mask.get() : bitmap.image.get();
      EXPECT_EQ(copies[i].bitmap, want) << c.what;
      // Turned about the fitted box's centre (150, 150), which stays put.
      const WorldTransform& t = copies[i].transform;
      // Narrowed to float first, so the expected sine and cosine are computed in the precision the
      // comparison uses.
      const float alpha = static_cast<float>(c.angle);
      EXPECT_FLOAT_EQ(t.m11, std::cos(alpha)) << c.what;
      EXPECT_FLOAT_EQ(t.m12, std::sin(alpha)) << c.what;
      EXPECT_FLOAT_EQ(t.m21, -std::sin(alpha)) << c.what;
      // Only a suitable shift keeps the centre fixed. For angle 0.5, 150 cos - 150 sin is about
      // 59.7, so dx must be about 90.3. The tolerance allows for float rounding in these larger
      // sums.
      EXPECT_NEAR(t.m11 * 150 + t.m21 * 150 + t.dx, 150, 1e-3) << c.what;
      EXPECT_NEAR(t.m12 * 150 + t.m22 * 150 + t.dy, 150, 1e-3) << c.what;
    }
    // One call sets the turn and one undoes it, with both masked copies sharing the same turn. At
    // angle 0 the transform isn't touched.
    EXPECT_EQ(surface.CallsNamed("SetWorldTransform").size(), c.angle != 0 ? 2u : 0u);
    // The outline keeps the circle's own box, drawn after the picture.
    const SurfaceCall ellipse = surface.CallsNamed("Ellipse").at(0);
    EXPECT_EQ(ellipse.rect, (Rect{120, 120, 180, 180})) << c.what;
    EXPECT_EQ(surface.Object(ellipse.pen).colour, kBlue) << c.what;
    EXPECT_EQ(surface.Object(ellipse.brush).what, "hollow brush") << c.what;
    EXPECT_EQ(surface.DrawingCalls().back().name, "Ellipse") << c.what;
    ExpectCleanSurface(surface);
  }
}

TEST(DrawFigure, CircleShapeFillsWithoutAnOutlineThroughANullPen) {
  Body body;
  SetFigure(body, {CircleLimb({0, 0}, 1, 0)},
            {Outline(CirclePoints(1), Shown(ctNone), Shown(ctDefault))});
  RecordingSurface surface;
  EXPECT_TRUE(Draw(surface, body).ok);
  const SurfaceCall ellipse = surface.CallsNamed("Ellipse").at(0);
  // An ellipse call strokes its border with the selected pen, so a shape without an outline needs
  // a null pen, just as one without a plain fill needs a hollow brush.
  EXPECT_EQ(surface.Object(ellipse.pen).what, "null pen");
  EXPECT_EQ(surface.Object(ellipse.brush).colour, kWhite);
  EXPECT_TRUE(surface.CallsNamed("BeginBitmapCopies").empty());  // no bitmap, no memory surface
  ExpectCleanSurface(surface);
}

TEST(DrawFigure, PolygonFillsThenOutlinesWithItsFillMode) {
  Body body;
  SetFigure(body, {LineLimb({0, 0}, {1, 0}), LineLimb({0, 0}, {0, 1}), LineLimb({0, 0}, {-1, -1})},
            {Outline({{1, false}, {2, false}, {3, false}}, Rgb(kRed), Rgb(kBlue), 2)});
  body.shapes[0].alternate = true;
  RecordingSurface surface;
  EXPECT_TRUE(Draw(surface, body).ok);

  // The limbs' end points, with the first repeated. Polygon closes itself and gets the list
  // without the repeat; Polyline draws just the segments it's given and needs it.
  const std::vector<PixelPoint> closed{{180, 150}, {150, 180}, {120, 120}, {180, 150}};
  const SurfaceCall polygon = surface.CallsNamed("Polygon").at(0);
  EXPECT_EQ(polygon.points, std::vector<PixelPoint>(closed.begin(), closed.end() - 1));
  EXPECT_EQ(surface.Object(polygon.pen).what, "null pen");
  EXPECT_EQ(surface.Object(polygon.brush).colour, kBlue);
  const SurfaceCall polyline = surface.CallsNamed("Polyline").at(0);
  EXPECT_EQ(polyline.points, closed);
  EXPECT_EQ(surface.Object(polyline.pen).colour, kRed);
  EXPECT_EQ(surface.Object(polyline.pen).width, 2);
  EXPECT_EQ(surface.PolyFillMode(), FillMode::alternate);
  ExpectCleanSurface(surface);

  body.shapes[0].alternate = false;
  // A fresh surface, so the fill mode left by the first drawing can't be mistaken for the result
  // of the second.
  RecordingSurface winding;
  Draw(winding, body);
  EXPECT_EQ(winding.PolyFillMode(), FillMode::winding);
}

TEST(DrawFigure, TwoPointPolygonIsOneLineAndFillsNothing) {
  Body body;
  SetFigure(body, {LineLimb({0, 0}, {1, 0}), LineLimb({0, 0}, {0, 1})},
            {Outline({{1, false}, {2, false}}, Rgb(kRed), Rgb(kBlue))});
  RecordingSurface surface;
  EXPECT_TRUE(Draw(surface, body).ok);
  // No closing point is added here, since it would merely retrace the same segment.
  EXPECT_EQ(surface.CallsNamed("Polyline").at(0).points,
            (std::vector<PixelPoint>{{180, 150}, {150, 180}}));
  EXPECT_TRUE(surface.CallsNamed("Polygon").empty());
  // The null pen serves the fill, so with nothing to fill it isn't even created.
  EXPECT_TRUE(surface.CallsNamed("CreateNullPen").empty());
  EXPECT_EQ(surface.CallsNamed("CreateSolidBrush").size(), 1u);  // the background only
}

TEST(DrawFigure, CircleLimbInAnOutlineTraces196PiThenJoinsTheNextPoint) {
  Body body;
  SetFigure(body, {CircleLimb({0, 0}, 0.5, 0), LineLimb({0, 0}, {2, 2})},
            {Outline({{1, true}, {1, false}, {2, false}}, Rgb(kRed), Shown(ctNone))});
  body.limbs[1].length = 0.5;
  RecordingSurface surface;
  EXPECT_TRUE(Draw(surface, body).ok);

  const FigureMapping mapping(kBox300, {});
  PointList arc;
  ArcPoints(arc, mapping, body.limbs[1], true);
  // Fixes the count that the indexes below depend on: the trace fills 0 to 79, the circle's end is
  // 80, the line's end 81 and the closing point 82.
  ASSERT_EQ(arc.Count(), 80);
  const std::vector<PixelPoint> outline = surface.CallsNamed("Polyline").at(0).points;
  ASSERT_EQ(outline.size(), 80u + 3u);  // the trace, the circle's end, the line's end, closing
  // The circle's angle is 0, so the trace begins 1.96 pi before it. The small gap this leaves is
  // bridged by the segments to the circle's end point at (165, 150).
  const double first = -1.96 * kPi;
  EXPECT_EQ(outline[0],
            (PixelPoint{mapping.X(0.5 * std::cos(first)), mapping.Y(0.5 * std::sin(first))}));
  for (int i = 0; i < 80; ++i) EXPECT_EQ(outline[i], arc[i]);
  EXPECT_EQ(outline[80], (PixelPoint{165, 150}));
  EXPECT_EQ(outline[81], (PixelPoint{210, 210}));
  EXPECT_EQ(outline[82], outline[0]);
}

// Bitmap indexes are tried just past the end and below zero. A default colour, fine for a limb,
// counts as a problem for a shape's line. In the last case the bitmap index is valid, but a
// polygon can't take a bitmap fill, so the fill is left out and the outline stays.
TEST(DrawFigure, ProblemsAreReportedAndDrawingGoesOn) {
  struct Case {
    const char* message;
    Shape shape;
    int bitmaps;
    const char* stillDrawn;  // a call made despite the problem, or null
    const char* notDrawn;    // a call left out because of it, or null
  } cases[] = {
      {"bindex", Outline(CirclePoints(1), Shown(ctNone), BitmapFill(1)), 1, nullptr,
       "StretchBitmap"},
      {"bindex", Outline(CirclePoints(1), Shown(ctNone), BitmapFill(-1)), 0, nullptr,
       "StretchBitmap"},
      {"shape line colour", Outline(CirclePoints(1), Shown(ctDefault), Rgb(kBlue)), 0, "Ellipse",
       nullptr},
      {"shape brush colour", Outline(CirclePoints(1), Rgb(kRed), Shown(ctEffect)), 0, "Ellipse",
       nullptr},
      {"shape line colour", Outline({{1, false}, {2, false}}, Shown(ctDefault), Shown(ctNone)), 0,
       "Polyline", nullptr},
      {"brush colour", Outline({{1, false}, {2, false}, {0, false}}, Rgb(kRed), BitmapFill(0)), 1,
       "Polyline", "Polygon"},
  };
  for (const Case& c : cases) {
    Body body;
    // The limbs shape comes after the faulty one, so the single line limb shows that drawing went
    // on past the problem.
    SetFigure(body, {CircleLimb({0, 0}, 1, 0), LineLimb({0, 0}, {1, 1})}, {c.shape, LimbsShape()});
    for (int i = 0; i < c.bitmaps; ++i) AddBitmap(body, 4, 4, true);
    RecordingSurface surface;
    const Result result = Draw(surface, body);
    EXPECT_FALSE(result.ok) << c.message;
    EXPECT_EQ(result.error, c.message);
    if (c.stillDrawn) {
      EXPECT_FALSE(surface.CallsNamed(c.stillDrawn).empty()) << c.message;
    }
    if (c.notDrawn) {
      EXPECT_TRUE(surface.CallsNamed(c.notDrawn).empty()) << c.message;
    }
    EXPECT_EQ(surface.CallsNamed("Line").size(), 1u) << c.message;  // the limbs still drawn
    ExpectCleanSurface(surface);
  }
}

// The limb reports "line colour" first, then the circle shape's missing bitmap overwrites it with
// "bindex". With a null error pointer the return value still tells of the failure.
TEST(DrawFigure, LastProblemWinsAndNoTextIsNeeded) {
  Body body;
  SetFigure(body, {LineLimb({0, 0}, {1, 1}, Shown(ctBitmap)), CircleLimb({0, 0}, 1, 0)},
            {LimbsShape(), Outline(CirclePoints(2), Shown(ctNone), BitmapFill(3))});
  RecordingSurface surface;
  EXPECT_EQ(Draw(surface, body).error, "bindex");
  RecordingSurface quiet;
  EXPECT_FALSE(DrawFigure(quiet, kBox300, body, nullptr));
}

TEST(DrawFigure, ReleasesEverythingAndKeepsTheSelectedPenCurrent) {
  // Every kind of item, twice over, including an outline whose pen the next limb reuses.
  Body body;
  SetFigure(body,
            {CircleLimb({0, 0}, 1, 0.4), LineLimb({0, 0}, {1, 1}, Rgb(kRed), 2),
             ArcLimb({0, 0}, 0, 1.5, 2), LineLimb({0, 0}, {-1, 1}, Shown(ctDefault)),
             MakeLimb(LimbKind::spring, {0, 0}, {0, -2}, Rgb(kBlue))},
            {Outline(CirclePoints(1), Rgb(kRed), BitmapFill(0), 2),
             Outline({{2, false}, {3, true}, {3, false}, {4, false}}, Rgb(kBlue), Rgb(kRed)),
             LimbsShape(), Outline(CirclePoints(1), Shown(ctNone), BitmapFill(1)),
             Outline({{1, true}, {1, false}, {5, false}}, Shown(ctDefault), Shown(ctDefault)),
             LimbsShape()});
  AddBitmap(body, 8, 4, true);
  AddBitmap(body, 4, 8, false);
  RecordingSurface surface;
  // Width 7 sets this pen apart from the ones the figure needs. Selecting it beforehand shows that
  // DrawFigure restores what was selected, not some fixed default.
  surface.SelectObject(surface.CreatePen(7, 0));  // the caller's own selections
  surface.SelectObject(surface.CreateSolidBrush(0));
  const SurfaceObject callerPen = surface.SelectedPen();
  const SurfaceObject callerBrush = surface.SelectedBrush();
  // Drops the two creations and selections above from the record, so the calls examined below are
  // DrawFigure's own.
  surface.ClearCalls();

  // The result isn't checked: the fifth shape has a default line colour, which counts as a
  // problem.
  Draw(surface, body);
  EXPECT_TRUE(surface.Misuses().empty()) << surface.Misuses().front();
  EXPECT_EQ(surface.SelectedPen(), callerPen);
  EXPECT_EQ(surface.SelectedBrush(), callerBrush);
  EXPECT_EQ(surface.LiveObjects(), 2);  // only the caller's two
  // Two shapes copy bitmaps, yet the memory surface is begun once and shared for the whole figure.
  EXPECT_EQ(surface.CallsNamed("BeginBitmapCopies").size(), 1u);
  EXPECT_EQ(surface.CallsNamed("EndBitmapCopies").size(), 1u);
  EXPECT_EQ(surface.Transform(), WorldTransform{});
  // The red limb after the red outline of the same width draws red.
  const SurfaceCall redLine = surface.CallsNamed("Line").at(0);
  EXPECT_EQ(surface.Object(redLine.pen).colour, kRed);
  EXPECT_EQ(surface.Object(redLine.pen).width, 2);
  for (const SurfaceCall& call : surface.DrawingCalls()) {
    // Filling a rectangle and copying a bitmap use no pen, so the caller's may still be selected
    // then. Every other drawing call must have a pen of the figure's own.
    if (call.name != "StretchBitmap" && call.name != "FillRect") {
      EXPECT_NE(call.pen, callerPen) << call.name;
    }
  }
}

TEST(DrawFigure, SkipsShapesThatNameMissingLimbs) {
  Body body;
  // There are two limbs, 0 and 1, so 5 and -3 both name none. One bad point drops the whole
  // outline, even though its other points are valid, and this isn't reported as a problem.
  SetFigure(body, {LineLimb({0, 0}, {1, 1})},
            {Outline({{1, false}, {5, false}, {1, true}}, Rgb(kRed), Rgb(kRed)),
             Outline(CirclePoints(-3), Rgb(kRed), Rgb(kRed)), LimbsShape()});
  RecordingSurface surface;
  EXPECT_TRUE(Draw(surface, body).ok);
  EXPECT_TRUE(surface.CallsNamed("Polyline").empty());
  EXPECT_TRUE(surface.CallsNamed("Ellipse").empty());
  EXPECT_EQ(surface.CallsNamed("Line").size(), 1u);
  ExpectCleanSurface(surface);
}

// Converting a NaN or an out-of-range double to int is undefined in C++, so each coordinate,
// radius and pen width has to be bounded before it becomes a pixel value.
TEST(DrawFigure, SurvivesHugeAndNonFiniteGeometry) {
  const double huge = 1e300;
  const double nan = std::nan("");
  Body body;
  SetFigure(body,
            {LineLimb({huge, -huge}, {nan, 1}, Rgb(kRed), huge), ArcLimb({0, 0}, nan, huge, huge),
             ArcLimb({huge, 0}, 0, 1, huge), CircleLimb({0, 0}, huge, nan),
             CircleLimb({nan, 0}, 1, huge)},
            {LimbsShape(), Outline(CirclePoints(4), Rgb(kRed), BitmapFill(0)),
             Outline(CirclePoints(5), Rgb(kRed), BitmapFill(0)),
             Outline({{2, true}, {2, false}, {4, true}, {4, false}, {1, false}}, Rgb(kRed),
                     Rgb(kBlue), huge)});
  AddBitmap(body, 3, 1, true);
  // The mapping adds this offset to each point it maps, so even the limbs with ordinary
  // coordinates are affected.
  body.anchorOffset = {huge, nan};
  RecordingSurface surface;
  EXPECT_TRUE(Draw(surface, body).ok);
  // An arc's trace is capped at 100 points, so the outline stays short however large the sweep.
  // 402 is a generous ceiling, not an expected count.
  EXPECT_LE(surface.CallsNamed("Polyline").at(0).points.size(), 4u * 100u + 2u);
  ExpectCleanSurface(surface);
}

TEST(DrawFigure, OutlinesOfMoreThanAThousandPointsAreKept) {
  Body body;
  std::vector<ShapePoint> points;
  // Alternates between limbs 1 and 2. The last index, 1499, is odd and so names limb 2, whose end
  // is pixel (150, 180); the closing point returns to limb 1 at (180, 150).
  for (int i = 0; i < 1500; ++i) points.push_back({1 + i % 2, false});
  SetFigure(body, {LineLimb({0, 0}, {1, 0}), LineLimb({0, 0}, {0, 1})},
            {Outline(points, Rgb(kRed), Rgb(kBlue))});
  RecordingSurface surface;
  PointList scratch;
  // The second frame reuses the same list. If DrawFigure didn't empty it first, the first frame's
  // points would be counted again.
  for (int frame = 0; frame < 2; ++frame) {
    surface.ClearCalls();
    EXPECT_TRUE(DrawFigure(surface, kBox300, body, nullptr, scratch));
    const std::vector<PixelPoint> outline = surface.CallsNamed("Polyline").at(0).points;
    ASSERT_EQ(outline.size(), 1501u);
    EXPECT_EQ(outline[1499], (PixelPoint{150, 180}));
    EXPECT_EQ(outline[1500], (PixelPoint{180, 150}));
    EXPECT_EQ(surface.CallsNamed("Polygon").at(0).points.size(), 1500u);
  }
}

}  // namespace
}  // namespace quill
