// What drawing one figure may cost: each bound refuses the figure that crosses it, with a
// message naming it, and lets through the one that meets it; the built-in figures stay far
// inside every bound.
#include "draw/drawing_budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "body/stick_reader.h"
#include "draw/limb_points.h"
#include "draw/memory_bitmap_maker.h"
#include "platform/builtin_figures.h"

namespace quill {
namespace {

constexpr char kTooCostly[] = "Figure is too costly to draw: ";
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr char kCurvesTooLarge[] =
    "the radii of its arcs and circles add up to more than 4 (one over 1 counting its square, "
    "one over 8 thick counting more)";

// The root and `count` limbs of a kind, drawn or invisible, each `length` long.
void Limbs(Body& body, int count, LimbKind kind, double length, double thickness = 1,
           bool drawn = true) {
  body.limbs.clear();
  for (int i = 0; i < count; ++i) {
    Limb limb;
    limb.kind = kind;
    limb.length = length;
    limb.lmin = length * 0.9;
    limb.thickness = thickness;
    limb.col.kind = drawn ? ctRGB : ctNone;
    body.limbs.push_back(limb);
  }
  body.nlimbs = static_cast<int>(body.limbs.size());
}

// A shape tracing limb `limb` there and back: a circle shape when that limb is a circle.
Shape Traced(int limb) {
  Shape shape;
  shape.points = {{limb, true}, {limb, false}};
  shape.brushColour.kind = shape.brushColour.shownKind = ctRGB;
  return shape;
}

// Circle shapes over invisible circle limbs of radius 0.1, `count` of them with a picture
// of `side` x `side` pixels.
void PicturedCircles(Body& body, int count, int side) {
  Limbs(body, count + 1, LimbKind::circle, 0.1, 1, false);
  MemoryBitmapMaker maker;
  FigureBitmap& bitmap = body.bitmaps.emplace_back();
  bitmap.width = bitmap.height = side;
  bitmap.image = maker.MakeImage(PixelImage{side, side, std::vector<Colour>(side * side)});
  for (int i = 1; i <= count; ++i) {
    Shape shape = Traced(i);
    shape.brushColour.kind = shape.brushColour.shownKind = ctBitmap;
    shape.brushColour.bitmapIndex = 0;
    body.shapes.push_back(shape);
  }
}

TEST(DrawingBudget, EachBoundRefusesTheFigureThatCrossesIt) {
  struct Case {
    const char* what;
    std::function<void(Body&)> make;
    std::string problem;  // empty: within the budget
  };
  const Case cases[] = {
      {"the most drawn limbs", [](Body& b) { Limbs(b, 4097, LimbKind::line, 0.1); }, ""},
      {"a drawn limb too many", [](Body& b) { Limbs(b, 4098, LimbKind::line, 0.1); },
       "more than 4096 limbs are drawn"},
      {"invisible limbs cost nothing",
       [](Body& b) { Limbs(b, 10240, LimbKind::line, 100, 100, false); }, ""},
      {"the longest lines", [](Body& b) { Limbs(b, 1025, LimbKind::line, 1, 8); }, ""},
      {"longer lines", [](Body& b) { Limbs(b, 1026, LimbKind::spring, 1, 8); },
       "its lines add up to more than 1024 long (one over 8 thick counting more)"},
      {"wider lines", [](Body& b) { Limbs(b, 513, LimbKind::line, 1, 17); },
       "its lines add up to more than 1024 long (one over 8 thick counting more)"},
      {"a line that is no number", [](Body& b) { Limbs(b, 2, LimbKind::line, kNan); },
       "its lines add up to more than 1024 long (one over 8 thick counting more)"},
      {"the most curves", [](Body& b) { Limbs(b, 17, LimbKind::arc, 0.25); }, ""},
      {"a curve too many", [](Body& b) { Limbs(b, 18, LimbKind::circle, 0.1); },
       "more than 16 arcs and circles"},
      {"the largest curve", [](Body& b) { Limbs(b, 2, LimbKind::arc, 2); }, ""},
      {"a curve too large", [](Body& b) { Limbs(b, 2, LimbKind::arc, 2.001); }, kCurvesTooLarge},
      {"curves too large", [](Body& b) { Limbs(b, 5, LimbKind::circle, 1.01); }, kCurvesTooLarge},
      {"curves too wide", [](Body& b) { Limbs(b, 3, LimbKind::circle, 0.5, 33); }, kCurvesTooLarge},
      {"a curve that is no number", [](Body& b) { Limbs(b, 2, LimbKind::circle, kNan); },
       kCurvesTooLarge},
      {"circle shapes are curves",
       [](Body& body) {
         Limbs(body, 18, LimbKind::circle, 0.1, 1, false);
         for (int i = 1; i <= 17; ++i) body.shapes.push_back(Traced(i));
       },
       "more than 16 arcs and circles"},
      {"the most outline points",
       [](Body& body) {
         Limbs(body, 3, LimbKind::arc, 0.1, 1, false);
         for (int i = 0; i < 10; ++i) body.shapes.push_back(Traced(1));  // 200 points each
         Shape corners;
         for (int i = 0; i < 48; ++i) corners.points.push_back({2, false});
         body.shapes.push_back(corners);
       },
       ""},
      {"an outline point too many",
       [](Body& body) {
         Limbs(body, 3, LimbKind::arc, 0.1, 1, false);
         for (int i = 0; i < 10; ++i) body.shapes.push_back(Traced(1));
         Shape corners;
         for (int i = 0; i < 49; ++i) corners.points.push_back({2, false});
         body.shapes.push_back(corners);
       },
       "its shapes have more than 2048 outline points (a curve counts 100)"},
      {"the most pictured circles", [](Body& b) { PicturedCircles(b, 8, 256); }, ""},
      {"a pictured circle too many", [](Body& b) { PicturedCircles(b, 9, 1); },
       "more than 8 circles draw a picture"},
      {"pictures too large", [](Body& b) { PicturedCircles(b, 8, 257); },
       "the pictures its circles draw have more than 524288 pixels in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Body body;
    c.make(body);
    std::string message;
    const bool within = WithinDrawingBudget(body, message);
    EXPECT_EQ(within, c.problem.empty());
    if (!c.problem.empty()) {
      EXPECT_EQ(message, kTooCostly + c.problem);
    }
  }
}

TEST(DrawingBudget, TheBuiltinFiguresAreWithinIt) {
  EmbeddedFigures builtins;
  for (int id = 1001; id <= 1003; ++id) {
    SCOPED_TRACE(id);
    std::string text, message;
    ASSERT_TRUE(builtins.Text(id, text));
    Body body;
    RandomGenerator random;
    ASSERT_TRUE(ReadStickText(text.c_str(), body, message, random)) << message;
    EXPECT_TRUE(WithinDrawingBudget(body, message)) << message;
  }
}

}  // namespace
}  // namespace quill
