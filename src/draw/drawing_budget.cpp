/*
 * Adds up what drawing a figure would cost and refuses it when a total passes its bound. Limbs and
 * then shapes are summed into one Costs, and only afterwards are the totals compared, in a fixed
 * order. The message therefore names the first bound exceeded in that order, not necessarily the
 * one exceeded most.
 */
#include "draw/drawing_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "draw/limb_points.h"

namespace quill {
namespace {

bool IsCurve(LimbKind kind) { return kind == LimbKind::arc || kind == LimbKind::circle; }

// A limb reaches as far as the longer of its two lengths; a wide stroke counts more.
double Reach(const Limb& limb) { return std::max(std::abs(limb.length), std::abs(limb.lmin)); }
// A thickness of 4 gives 1 and one of 16 gives 2, so thin strokes get no discount.
double Widened(double thickness) { return std::max(1.0, thickness / kWideStroke); }
double LineStroke(const Limb& limb) { return Reach(limb) * Widened(limb.thickness); }
// A reach of 0.5 costs 0.5, but a reach of 2 costs 4, and 8 when it is 16 thick. The thickness is
// passed in because a circle shape uses its own rather than its limb's.
double CurveStroke(const Limb& limb, double thickness) {
  return Reach(limb) * std::max(1.0, Reach(limb)) * Widened(thickness);
}

long long Pixels(const FigureBitmap& bitmap) {
  // Widened before multiplying, so large dimensions do not overflow int.
  return bitmap.image || bitmap.mask ? static_cast<long long>(bitmap.width) * bitmap.height : 0;
}

// The pixels of the picture a brush may draw: its own, or for an effect whose keyframes
// change the picture, the largest.
long long PicturePixels(const Body& body, const ColourSpec& brush) {
  long long pixels = 0;
  if (brush.kind == ctEffect) {
    for (const FigureBitmap& bitmap : body.bitmaps) pixels = std::max(pixels, Pixels(bitmap));
  } else if (brush.kind == ctBitmap && brush.bitmapIndex >= 0 &&
             brush.bitmapIndex < static_cast<int>(body.bitmaps.size())) {
    pixels = Pixels(body.bitmaps[brush.bitmapIndex]);
  }
  return pixels;
}

// Limbs and circle shapes add to the same curve totals, so a visible circle limb that also carries
// a circle shape counts twice.
struct Costs {
  int drawnLimbs = 0;
  long long outlinePoints = 0;
  int curves = 0;
  double curveRadius = 0;
  int picturedCircles = 0;
  long long picturedPixels = 0;
  double lineStroke = 0;
};

void AddLimbs(const Body& body, Costs& costs) {
  // The smaller of the two counts keeps the loop inside the vector. Limb 0 is left out of the
  // costs.
  const int count = std::min(body.nlimbs, static_cast<int>(body.limbs.size()));
  for (int i = 1; i < count; ++i) {
    const Limb& limb = body.limbs[i];
    if (limb.col.kind == ctNone) continue;  // never drawn
    ++costs.drawnLimbs;
    if (IsCurve(limb.kind)) {
      ++costs.curves;
      costs.curveRadius += CurveStroke(limb, limb.thickness);
    } else {
      costs.lineStroke += LineStroke(limb);
    }
  }
}

// Every point's limb index is checked before any is used to look up a limb; a shape with one out
// of range adds nothing.
void AddShape(const Body& body, const Shape& shape, Costs& costs) {
  if (shape.isLimbs) return;
  for (const ShapePoint& point : shape.points)
    if (point.limb < 0 || point.limb >= static_cast<int>(body.limbs.size())) return;
  // Two points tracing a circle limb make a circle shape, which is charged as a curve plus its
  // picture and adds no outline points.
  if (shape.points.size() == 2 && TracesCurve(shape, 0, body.limbs) &&
      body.limbs[shape.points[0].limb].kind == LimbKind::circle) {
    ++costs.curves;
    costs.curveRadius += CurveStroke(body.limbs[shape.points[0].limb], shape.lineThickness);
    const long long pixels = PicturePixels(body, shape.brushColour);
    if (pixels > 0) {
      ++costs.picturedCircles;
      costs.picturedPixels += pixels;
    }
    return;
  }
  // Four points, one of which starts a curve, cost 3 + kMaxArcPoints.
  for (std::size_t i = 0; i < shape.points.size(); ++i)
    costs.outlinePoints += TracesCurve(shape, i, body.limbs) ? kMaxArcPoints : 1;
}

// Always returns false, so a caller can fill the message and refuse in one statement. Arguments
// must match the format exactly: %i for int, %lli for long long, %g for double.
template <class... Arguments>
bool TooCostly(std::string& message, const char* format, Arguments... arguments) {
  char text[200];
  std::snprintf(text, sizeof text, format, arguments...);
  message = std::string("Figure is too costly to draw: ") + text;
  return false;
}

}  // namespace

bool WithinDrawingBudget(const Body& body, std::string& message) {
  Costs costs;
  AddLimbs(body, costs);
  for (const Shape& shape : body.shapes) AddShape(body, shape, costs);
  // Reaching a bound is allowed: 4096 drawn limbs pass and 4097 do not.
  if (costs.drawnLimbs > kMaxDrawnLimbs) {
    return TooCostly(message, "more than %i limbs are drawn", kMaxDrawnLimbs);
  }
  if (costs.outlinePoints > kMaxOutlinePoints) {
    return TooCostly(message, "its shapes have more than %i outline points (a curve counts %i)",
                     kMaxOutlinePoints, kMaxArcPoints);
  }
  if (costs.curves > kMaxFigureCurves) {
    return TooCostly(message, "more than %i arcs and circles", kMaxFigureCurves);
  }
  // Written so that a length or thickness that is not a number fails too.
  if (!(costs.curveRadius <= kMaxCurveRadius)) {
    return TooCostly(message,
                     "the radii of its arcs and circles add up to more than %g (one over 1 "
                     "counting its square, one over %g thick counting more)",
                     kMaxCurveRadius, kWideStroke);
  }
  if (costs.picturedCircles > kMaxPicturedCircles) {
    return TooCostly(message, "more than %i circles draw a picture", kMaxPicturedCircles);
  }
  // The bound is 524288 pixels, so one picture of 1024 x 512 just fits and a second of any size
  // does not.
  if (costs.picturedPixels > kMaxPicturedPixels) {
    return TooCostly(message, "the pictures its circles draw have more than %lli pixels in all",
                     kMaxPicturedPixels);
  }
  if (!(costs.lineStroke <= kMaxLineStroke)) {
    return TooCostly(message,
                     "its lines add up to more than %g long (one over %g thick counting more)",
                     kMaxLineStroke, kWideStroke);
  }
  return true;
}

}  // namespace quill
