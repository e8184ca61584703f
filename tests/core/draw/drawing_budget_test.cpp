// What drawing one figure may cost a frame: each kind of work alone meets and crosses a
// frame's worth, mixes add up, the weighing bounds what the renderer really draws in any pose,
// and the figures authors make stay within it.
#include "draw/drawing_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include "body/pose_frame.h"
#include "body/stick_reader.h"
#include "draw/figure_renderer.h"
#include "draw/limb_points.h"
#include "platform/builtin_figures.h"
#include "support/fixtures.h"
#include "support/recording_surface.h"

namespace quill {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kScale = kFullSizeScale;

Limb MakeLimb(LimbKind kind, double length, double thickness, bool drawn, int root = 0) {
  Limb limb;
  limb.kind = kind;
  limb.length = limb.lmin = length;
  limb.thickness = thickness;
  limb.root = root;
  limb.col.kind = limb.col.shownKind = drawn ? ctRGB : ctNone;
  return limb;
}

// Limb 0, then the given limbs hanging from it, and the limbs pseudo-shape.
std::unique_ptr<Body> FigureOf(std::vector<Limb> limbs, int limbsShapes = 1) {
  auto body = std::make_unique<Body>();
  body->limbs = {MakeLimb(LimbKind::line, 0, 0, false)};
  for (const Limb& limb : limbs) body->limbs.push_back(limb);
  body->nlimbs = static_cast<int>(body->limbs.size());
  body->shapes.clear();
  for (int i = 0; i < limbsShapes; ++i) body->shapes.emplace_back().isLimbs = true;
  BuildChildList(*body);
  return body;
}

Shape CircleShape(int limb, ColourKind brush, ColourKind line = ctNone) {
  Shape shape;
  shape.points = {{limb, true}, {limb, false}};
  shape.brushColour.kind = shape.brushColour.shownKind = brush;
  shape.lineColour.kind = shape.lineColour.shownKind = line;
  return shape;
}

// A line drawn with the thinnest pen whose strokes count `pixels`.
Limb LineOfPixels(double pixels) {
  return MakeLimb(LimbKind::line, (pixels - 1) / (kScale * (1 + kStrokeEdgePixels)), 0, true);
}

// The radius of a filled circle that counts `pixels`.
double RadiusOfFill(double pixels) {
  // pi r^2 S^2 + 2 pi r S e = pixels, solved for r.
  const double e = kFillEdgePixels;
  return (-e + std::sqrt(e * e + pixels / kPi)) / kScale;
}

// One circle shape filled with `pixels` of fill, on an invisible circle limb.
void AddFill(Body& body, double pixels) {
  body.limbs.push_back(MakeLimb(LimbKind::circle, RadiusOfFill(pixels), 0, false));
  body.nlimbs = static_cast<int>(body.limbs.size());
  body.shapes.push_back(CircleShape(body.nlimbs - 1, ctRGB));
  BuildChildList(body);
}

// A circle shape drawing a side x side picture without a mask into a circle of `radius`.
void AddPicture(Body& body, int side, double radius) {
  FigureBitmap& bitmap = body.bitmaps.emplace_back();
  bitmap.width = bitmap.height = side;
  bitmap.image = std::make_unique<test::TestBitmap>(side, side);
  body.limbs.push_back(MakeLimb(LimbKind::circle, radius, 0, false));
  body.nlimbs = static_cast<int>(body.limbs.size());
  Shape shape = CircleShape(body.nlimbs - 1, ctBitmap);
  shape.brushColour.bitmapIndex = static_cast<int>(body.bitmaps.size()) - 1;
  body.shapes.push_back(std::move(shape));
  BuildChildList(body);
}

// A filled polygon shape of `traces` points on curve limb `curve`, each but the last tracing the
// curve toward the next (the last too when there are no corners), then `corners` points at the
// end of limb `corner`.
Shape Outline(int curve, int traces, int corner, int corners) {
  Shape shape;
  for (int i = 0; i < traces; ++i) shape.points.push_back({curve, i % 2 == 0});
  for (int i = 0; i < corners; ++i) shape.points.push_back({corner, false});
  shape.brushColour.kind = shape.brushColour.shownKind = ctRGB;
  return shape;
}

std::string Describe(const DrawingCost& cost) {
  return "strokes " + std::to_string(cost.strokePixels) + ", fills " +
         std::to_string(cost.fillPixels) + ", pictures " + std::to_string(cost.picturePixels) +
         ", calls " + std::to_string(cost.calls) + ", points " +
         std::to_string(cost.outlinePoints) + ", largest outline " +
         std::to_string(cost.largestOutline);
}

// Figures spending `share` of a frame on one kind of work, or on two.
std::unique_ptr<Body> Lines(double share, int limbsShapes = 1) {
  return FigureOf({LineOfPixels(kFrameStrokePixels * share)}, limbsShapes);
}

std::unique_ptr<Body> Fills(double share, int pieces = 1, double lineShare = 0) {
  auto body = lineShare > 0 ? Lines(lineShare) : FigureOf({});
  for (int i = 0; i < pieces; ++i) AddFill(*body, kFrameFillPixels * share / pieces);
  return body;
}

// A picture without a mask in a circle of radius r counts (2 r S)^2 besides the copy, whatever
// its own size.
std::unique_ptr<Body> Pictures(double share) {
  auto body = FigureOf({});
  AddPicture(*body, 16, std::sqrt(kFramePicturePixels * share - kCopyPixels) / (2 * kScale));
  return body;
}

std::unique_ptr<Body> Calls(double share) {
  return FigureOf(std::vector<Limb>(static_cast<int>(kFrameCalls * share),
                                    MakeLimb(LimbKind::line, 0, 0, true)));
}

// Outlines tracing a tiny arc ten times, 1001 points each; or one outline of `points` points.
std::unique_ptr<Body> Points(double share, int points = 0) {
  auto body = FigureOf({MakeLimb(LimbKind::arc, 0.001, 0, false)});
  if (points > 0) body->shapes.push_back(Outline(1, 11, 0, points - 1002));
  for (int i = 0; i < static_cast<int>(kFrameOutlinePoints * share / 1001); ++i)
    body->shapes.push_back(Outline(1, 10, 0, 0));
  return body;
}

TEST(DrawingBudget, EachKindOfWorkMeetsAndCrossesAFrame) {
  constexpr double kBelow = 0.995, kAbove = 1.005;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Body>()> make;
    bool within;
    const char* said;  // a part of the message when refused
  };
  const Case cases[] = {
      {"lines a frame holds", [] { return Lines(kBelow); }, true, ""},
      {"lines beyond a frame", [] { return Lines(kAbove); }, false,
       "draws 2,009,999 pixels of lines, curves and outlines (100%) a frame, 101% of"},
      {"the same lines drawn twice", [] { return Lines(0.6, 2); }, false,
       "(120%) a frame, 120% of what one frame may draw"},
      {"invisible limbs draw nothing",
       [] { return FigureOf({MakeLimb(LimbKind::line, 1e6, 100, false)}); }, true, ""},
      {"limbs without the limbs shape draw nothing", [] { return Lines(4, 0); }, true, ""},
      {"fills a frame holds", [] { return Fills(kBelow); }, true, ""},
      {"fills beyond a frame", [] { return Fills(kAbove, 4); }, false,
       " pixels of fills (100%) a frame"},
      {"pictures a frame holds", [] { return Pictures(kBelow); }, true, ""},
      {"pictures beyond a frame", [] { return Pictures(kAbove); }, false,
       " pixels of pictures (100%) a frame"},
      {"calls a frame holds", [] { return Calls(kBelow); }, true, ""},
      {"calls beyond a frame", [] { return Calls(kAbove); }, false,
       " limbs and shapes (100%) a frame"},
      {"outline points a frame holds", [] { return Points(kBelow); }, true, ""},
      {"outline points beyond a frame", [] { return Points(kAbove); }, false, " outline points ("},
      {"half a frame of lines and half of fills", [] { return Fills(0.49, 1, 0.49); }, true, ""},
      {"lines and fills beyond a frame together", [] { return Fills(0.6, 1, 0.6); }, false,
       " pixels of lines, curves and outlines (60%), "},
      {"the most points of one outline", [] { return Points(0, kMaxOutlinePoints); }, true, ""},
      {"a point too many in one outline", [] { return Points(0, kMaxOutlinePoints + 1); }, false,
       "a shape has more than 1,024 outline points (a curve counts 100)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<Body> body = c.make();
    std::string message;
    ASSERT_EQ(WithinDrawingBudget(*body, message), c.within) << Describe(WeighDrawing(*body));
    if (!c.within) {
      EXPECT_EQ(message.rfind("Figure is too costly to draw: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
  }
}

TEST(DrawingBudget, WeighsEveryPoseTheMusicCanGive) {
  const auto strokes = [](const Limb& limb) {
    return WeighDrawing(*FigureOf({limb})).strokePixels;
  };
  const auto lengthOf = [](double pixels) {
    return (pixels - 1) / (kScale * (1 + kStrokeEdgePixels));
  };
  // A spring or circle the music moves reaches its longer length; one whose fraction never
  // moves, the one length its fraction gives, far beyond either.
  Limb spring = MakeLimb(LimbKind::spring, 1, 0, true);
  spring.lmin = 2;
  spring.chan = 0;
  EXPECT_NEAR(lengthOf(strokes(spring)), 2, 1e-9);
  spring.chan = 4;
  spring.band = 1;
  spring.frac = 100;
  EXPECT_NEAR(lengthOf(strokes(spring)), 101, 1e-9);
  spring.band = 0;  // fixed: its full length
  EXPECT_NEAR(lengthOf(strokes(spring)), 1, 1e-9);

  // An arc the music sweeps covers at most a1; a fixed one may go all the way round.
  Limb arc = MakeLimb(LimbKind::arc, 1, 0, true);
  arc.a1 = 0.5;
  arc.chan = 1;
  EXPECT_NEAR(lengthOf(strokes(arc)), 0.5, 1e-9);
  arc.chan = 4;
  arc.frac = -3;
  EXPECT_NEAR(lengthOf(strokes(arc)), 2 * kPi, 1e-9);
  arc.chan = 0;
  arc.a1 = 7;
  EXPECT_NEAR(lengthOf(strokes(arc)), 2 * kPi, 1e-9);

  // Lengths that are not numbers are placed as none.
  EXPECT_EQ(strokes(MakeLimb(LimbKind::line, std::numeric_limits<double>::quiet_NaN(), 0, true)),
            1);
  // A thickness that is not a number draws with the thinnest pen.
  EXPECT_NEAR(lengthOf(strokes(MakeLimb(LimbKind::line, 1, std::nan(""), true))), 1, 1e-9);

  // A fill is weighed from the path between its points along the limb tree: two limbs of 1
  // hanging from the ends of two others of 2 are at most 6 apart.
  auto body = FigureOf(
      {MakeLimb(LimbKind::line, 2, 0, false), MakeLimb(LimbKind::line, 2, 0, false),
       MakeLimb(LimbKind::line, 1, 0, false, 1), MakeLimb(LimbKind::line, 1, 0, false, 2)});
  Shape quad;
  quad.points = {{1, false}, {3, false}, {4, false}, {2, false}};
  quad.brushColour.kind = ctRGB;
  body->shapes.push_back(quad);
  const double perimeter = 1 + 6 + 1 + 4;
  EXPECT_NEAR(
      WeighDrawing(*body).fillPixels,
      perimeter * perimeter / (4 * kPi) * kScale * kScale + perimeter * kScale * kFillEdgePixels,
      1e-6);
  // Roots that loop never reach limb 0: such limbs stay where limb 0 starts.
  body->limbs[1].root = 3;
  EXPECT_TRUE(std::isfinite(WeighDrawing(*body).fillPixels));
}

// What the renderer really draws in one frame, weighed the same way from the calls it makes.
DrawingCost Measured(const test::RecordingSurface& surface) {
  DrawingCost cost;
  const auto penWidth = [&](const test::SurfaceCall& call) {
    const test::RecordedObject& pen = surface.Object(call.pen);
    return pen.what == "solid pen" ? std::max(1, pen.width) : 0;
  };
  const auto solidBrush = [&](const test::SurfaceCall& call) {
    return surface.Object(call.brush).what == "solid brush";
  };
  const auto stroke = [&](double length, int width, int pieces) {
    if (width > 0)
      cost.strokePixels += length * (width + kStrokeEdgePixels) + pieces * width * width;
  };
  const auto apart = [](PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
  for (const test::SurfaceCall& call : surface.DrawingCalls()) {
    if (call.name == "FillRect") continue;  // the background, the same for every figure
    if (call.name == "StretchBitmap") {
      cost.picturePixels +=
          kCopyPixels + static_cast<double>(call.rect.Width()) * call.rect.Height();
      continue;
    }
    ++cost.calls;
    const double a = std::abs(call.rect.Width()) / 2.0, b = std::abs(call.rect.Height()) / 2.0;
    if (call.name == "Line") {
      stroke(apart({call.ints[0], call.ints[1]}, {call.ints[2], call.ints[3]}), penWidth(call), 1);
    } else if (call.name == "Polyline" || call.name == "Polygon") {
      const std::vector<PixelPoint>& points = call.points;
      const bool closed = call.name == "Polygon";
      double length = 0;
      for (std::size_t i = 0; i + 1 < points.size(); ++i) length += apart(points[i], points[i + 1]);
      if (closed) {
        length += apart(points.back(), points.front());
        double area = 0;  // what the fill covers is at most the polygon's hull; this is less
        for (std::size_t i = 0; i < points.size(); ++i) {
          const PixelPoint& p = points[i];
          const PixelPoint& q = points[(i + 1) % points.size()];
          area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        }
        if (solidBrush(call)) cost.fillPixels += std::abs(area) / 2 + length * kFillEdgePixels;
      }
      stroke(length, penWidth(call), static_cast<int>(points.size()));
      cost.outlinePoints = std::max<double>(cost.outlinePoints, points.size() + (closed ? 1 : 0));
    } else if (call.name == "Ellipse") {
      const double around = kPi * (a + b);
      stroke(around, penWidth(call), 1);
      if (solidBrush(call)) cost.fillPixels += kPi * a * b + around * kFillEdgePixels;
    } else if (call.name == "Arc") {
      const double cx = (call.rect.left + call.rect.right) / 2.0;
      const double cy = (call.rect.top + call.rect.bottom) / 2.0;
      const double from = std::atan2(call.ints[1] - cy, call.ints[0] - cx);
      const double to = std::atan2(call.ints[3] - cy, call.ints[2] - cx);
      const double sweep = std::fmod(from - to + 4 * kPi, 2 * kPi);
      stroke(sweep * (a + b) / 2, penWidth(call), 1);
    }
  }
  return cost;
}

// Figures made at random the way a careless author or an attacker might: any kinds, roots
// that loop, fractions that never move, wide pens, curves traced along outlines, pictures.
std::unique_ptr<Body> RandomFigure(std::mt19937& random) {
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto pick = [&](int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
  };
  auto figure = std::make_unique<Body>();
  Body& body = *figure;
  body.limbs.clear();
  body.shapes.clear();
  const int limbs = 2 + pick(30);
  for (int i = 0; i < limbs; ++i) {
    Limb limb = MakeLimb(static_cast<LimbKind>(pick(4)), uniform(-3, 3), uniform(0, 12),
                         pick(4) > 0, pick(8) == 0 ? pick(limbs) : pick(std::max(1, i)));
    limb.lmin = uniform(-3, 3);
    limb.a0 = uniform(-7, 7);
    limb.a1 = uniform(-7, 7);
    limb.a2 = uniform(-7, 7);
    limb.relative = pick(2) == 0;
    limb.chan = pick(6);
    limb.band = pick(3);
    limb.cum = pick(2) == 0;
    limb.frac = uniform(-2, 3);
    body.limbs.push_back(limb);
  }
  body.nlimbs = limbs;
  FigureBitmap& bitmap = body.bitmaps.emplace_back();
  bitmap.width = 1 + pick(100);
  bitmap.height = 1 + pick(100);
  bitmap.image = std::make_unique<test::TestBitmap>(bitmap.width, bitmap.height);
  bitmap.mask = std::make_unique<test::TestBitmap>(bitmap.width, bitmap.height);
  const ColourKind kinds[] = {ctNone, ctDefault, ctRGB, ctBitmap};
  for (int s = 0, shapes = 1 + pick(8); s < shapes; ++s) {
    Shape& shape = body.shapes.emplace_back();
    if (pick(4) == 0) {
      shape.isLimbs = true;
      continue;
    }
    for (int p = 0, points = 1 + pick(6); p < points; ++p) {
      const int limb = pick(limbs);
      shape.points.push_back({limb, pick(2) == 0});
      if (pick(2) == 0) shape.points.push_back({limb, !shape.points.back().arcroot});
    }
    shape.brushColour.kind = shape.brushColour.shownKind = kinds[pick(4)];
    shape.brushColour.bitmapIndex = 0;
    shape.lineColour.kind = shape.lineColour.shownKind = kinds[pick(3)];
    shape.lineThickness = uniform(0, 12);
  }
  BuildChildList(body);
  return figure;
}

void ExpectWeighingBounds(Body& body, std::mt19937& random) {
  const DrawingCost weighed = WeighDrawing(body);
  LimbWalk walk;
  for (int frame = 0; frame < 8; ++frame) {
    MusicValues music;
    for (double& value : music.values)
      value = std::uniform_real_distribution<double>(0, 0.999)(random);
    PoseFrame(body, music, 4.6 * frame, walk);
    test::RecordingSurface surface;
    DrawFigure(surface, Rect{0, 0, 1440, 1440}, body, nullptr);
    const DrawingCost drawn = Measured(surface);
    SCOPED_TRACE("drawn " + Describe(drawn) + "; weighed " + Describe(weighed));
    // Pixel coordinates are rounded: every call may reach a pixel or two further.
    const double calls = drawn.calls + 1;
    EXPECT_LE(drawn.strokePixels,
              weighed.strokePixels * 1.001 + calls * 4 * (64 + kStrokeEdgePixels));
    EXPECT_LE(drawn.fillPixels, weighed.fillPixels * 1.001 + calls * 4 * (1440 + kFillEdgePixels));
    EXPECT_LE(drawn.picturePixels, weighed.picturePixels * 1.001 + calls * 4 * 1440);
    EXPECT_LE(drawn.calls, weighed.calls);
    EXPECT_LE(drawn.outlinePoints, static_cast<double>(weighed.largestOutline));
  }
}

TEST(DrawingBudget, BoundsWhatTheRendererDrawsInAnyPose) {
  std::mt19937 random(2027);
  for (int figure = 0; figure < 300; ++figure) {
    SCOPED_TRACE(figure);
    const std::unique_ptr<Body> body = RandomFigure(random);
    ExpectWeighingBounds(*body, random);
  }
}

// The built-in figures, and figures of the kinds authors make, written as they would write
// them.
std::string Stick(const std::vector<std::string>& limbs, const std::vector<std::string>& shapes) {
  std::string text = "nlimbs=" + std::to_string(limbs.size() + 1) +
                     "\r\nnshapes=" + std::to_string(shapes.size() + 1) + "\r\nroot=0\r\n";
  text += "limb(0)= line invisible root(0) angabs(0,0) length(0) freq(4,0) frac(0)\r\n";
  for (std::size_t i = 0; i < limbs.size(); ++i)
    text += "limb(" + std::to_string(i + 1) + ")= " + limbs[i] + "\r\n";
  text += "shape(0)= limbs\r\n";
  for (std::size_t i = 0; i < shapes.size(); ++i)
    text += "shape(" + std::to_string(i + 1) + ")= " + shapes[i] + "\r\n";
  return text;
}

std::vector<std::string> Repeat(int count, const std::function<std::string(int)>& line) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(line(i));
  return lines;
}

struct Ordinary {
  const char* what;
  std::string text;
};

std::vector<Ordinary> OrdinaryFigures() {
  const auto n = [](int i) { return std::to_string(i); };
  std::vector<Ordinary> figures;
  // Twenty round body segments in a row, each a filled and outlined circle.
  {
    std::vector<std::string> limbs = Repeat(20, [&](int i) {
      return "line root(" + n(i) + ") angabs(0,0.3) length(0.4) freq(0," + n(i % 6) + ") invisible";
    });
    for (int i = 0; i < 20; ++i)
      limbs.push_back("circle root(" + n(i + 1) + ") angabs(0,0) length(0.3) freq(4,0) invisible");
    figures.push_back(
        {"a caterpillar", Stick(limbs, Repeat(20, [&](int i) {
                                  return "points(" + n(21 + i) + "," + n(21 + i) +
                                         ") arcroots(0) brush(80,200,40) line(3,0,90,0)";
                                }))});
  }
  figures.push_back({"a flower of seventeen arc petals",
                     Stick(Repeat(17,
                                  [&](int i) {
                                    return "arc root(0) angabs(" + n(i) +
                                           ",1.2) length(1.5) freq(0," + n(i % 6) +
                                           ") col(255,120,200) thickness(5)";
                                  }),
                           {})});
  figures.push_back(
      {"forty dots on a line", Stick(Repeat(40,
                                            [&](int i) {
                                              return "circle root(" + n(i) +
                                                     ") angabs(0,0) length(0.2) lmin(0.1) "
                                                     "freq(1,2) col(255,255,0) thickness(6)";
                                            }),
                                     {})});
  {
    std::vector<std::string> limbs = {
        "circle root(0) angabs(0,0) length(2.5) freq(4,0) col(255,200,0) thickness(4)"};
    for (int i = 0; i < 12; ++i)
      limbs.push_back("line root(0) angabs(" + n(i) +
                      ",0.4) length(4.5) freq(0,3) col(255,160,0) thickness(3)");
    figures.push_back(
        {"a sun with twelve rays", Stick(limbs, {"points(1,1) arcroots(0) brush(255,230,0)"})});
  }
  figures.push_back({"three hundred small circles",
                     Stick(Repeat(300,
                                  [&](int i) {
                                    return "circle root(0) angabs(" + n(i) + ",0) length(" +
                                           std::to_string(0.05 + (i % 10) * 0.01) +
                                           ") freq(4,0) invisible";
                                  }),
                           Repeat(300, [&](int i) {
                             return "points(" + n(i + 1) + "," + n(i + 1) +
                                    ") arcroots(0) brush(0,0,255) line(1,255,255,255)";
                           }))});
  figures.push_back(
      {"a circle filling the square",
       Stick({"circle root(0) angabs(0,0) length(5) freq(4,0) col(255,255,255) thickness(8)"},
             {"points(1,1) arcroots(0) brush(0,60,160) line(6,255,255,255)"})});
  figures.push_back({"a hundred arcs", Stick(Repeat(100,
                                                    [&](int i) {
                                                      return "arc root(" + n(i / 10) + ") ang(" +
                                                             n(i) + ",1.5) length(0.8) freq(" +
                                                             n(i % 2) + "," + n(i % 6) +
                                                             ") col(0,255,255) thickness(2)";
                                                    }),
                                             {})});
  figures.push_back({"thick limbs", Stick(Repeat(24,
                                                 [&](int i) {
                                                   return "line root(" + n(i % 4) + ") ang(" +
                                                          n(i) + ",0.8) length(2) freq(0," +
                                                          n(i % 6) +
                                                          ") col(200,50,50) thickness(15)";
                                                 }),
                                          {})});
  {
    std::vector<std::string> limbs = Repeat(6, [&](int i) {
      return "line root(" + n(i) + ") ang(0.5,0.3) length(1.5) freq(0,1) invisible";
    });
    limbs.push_back("arc root(0) angabs(0,1.5) length(2) freq(0,2) col(255,0,0) thickness(4)");
    figures.push_back({"a body and a skirt traced along an arc",
                       Stick(limbs, {"points(1,3,5,6) brush(120,40,200) line(2,255,255,255)",
                                     "points(7,7,2) arcroots(0) brush(255,0,0)"})});
  }
  return figures;
}

TEST(DrawingBudget, TheFiguresAuthorsMakeAreWithinIt) {
  EmbeddedFigures builtins;
  std::vector<Ordinary> figures = OrdinaryFigures();
  for (int id = 1001; id <= 1003; ++id) {
    std::string text;
    ASSERT_TRUE(builtins.Text(id, text));
    figures.push_back({"a built-in figure", text});
  }
  for (const char* file : {"example15.stk", "modern.stk"}) {
    figures.push_back({file, test::ReadFixture("sticks/" + std::string(file))});
  }
  std::mt19937 random(5);
  for (Ordinary& figure : figures) {
    SCOPED_TRACE(figure.what);
    Body body;
    std::string message;
    RandomGenerator reading;
    ASSERT_TRUE(ReadStickText(figure.text.c_str(), body, message, reading)) << message;
    EXPECT_TRUE(WithinDrawingBudget(body, message)) << message;
    ExpectWeighingBounds(body, random);
  }
}

// Pictures come in packages: ten photos each in its own circle, twenty small ones, a large
// photo in a small circle.
TEST(DrawingBudget, PicturesInCirclesAreWithinIt) {
  for (const auto& [count, side, radius] :
       {std::tuple{10, 64, 0.5}, std::tuple{20, 64, 0.4}, std::tuple{1, 2048, 0.5}}) {
    SCOPED_TRACE(count);
    auto body = FigureOf({});
    for (int i = 0; i < count; ++i) AddPicture(*body, side, radius);
    for (FigureBitmap& bitmap : body->bitmaps)
      bitmap.mask = std::make_unique<test::TestBitmap>(side, side);
    std::string message;
    EXPECT_TRUE(WithinDrawingBudget(*body, message)) << message;
  }
}

}  // namespace
}  // namespace quill
