#include "draw/drawing_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "draw/figure_mapping.h"
#include "draw/limb_points.h"
#include "draw/limb_reach.h"

namespace quill {
namespace {

// What a unit of each kind of work may cost on the way back buffers are drawn, in nanoseconds
// (bench/win32/drawing_cost_timing under Wine; the dearest case of each kind), and what a
// whole frame's worth may take: with the posing of the costliest figure and the clearing of
// its box, the soloist stays within a quarter of the music's frame period. The frame's amounts
// were sized when Cairo drew every shape. Lines, circles and arcs now cost less through the
// stroke mask, so the bounds below still hold, with room: measured now in brackets.
constexpr double kStrokePixelNs = 3.3;    // a thin diagonal line (1.4 to 2.5); a wide arc (1.4)
constexpr double kFillPixelNs = 0.383;    // a polygon's edges, per pixel of fill; a disc (0.26)
constexpr double kPicturePixelNs = 5.3;   // a copy turned and stretched onto 1000 x 1000 (5.0-5.3)
constexpr double kCallNs = 3800;          // a tiny circle (0.46 microseconds)
constexpr double kOutlinePointNs = 2300;  // points crowded into a few pixels (1200)
constexpr double kFrameDrawingNs = 8e6;
static_assert(kFrameStrokePixels * kStrokePixelNs <= kFrameDrawingNs);
static_assert(kFrameFillPixels * kFillPixelNs <= kFrameDrawingNs);
static_assert(kFramePicturePixels * kPicturePixelNs <= kFrameDrawingNs);
static_assert(kFrameCalls * kCallNs <= kFrameDrawingNs);
static_assert(kFrameOutlinePoints * kOutlinePointNs <= kFrameDrawingNs);
// A copy's own cost, 3.4 microseconds whatever it copies, is within that of this many pixels.
static_assert(kCopyPixels * kPicturePixelNs >= 3.4e3);

// A colour drawn at all: an effect may show a colour or a picture from one frame to the next.
bool MayDraw(const ColourSpec& colour) { return colour.kind != ctNone; }
bool MayFill(const ColourSpec& brush) {
  return brush.kind == ctDefault || brush.kind == ctRGB || brush.kind == ctEffect;
}
bool MayShowPicture(const ColourSpec& brush) {
  return brush.kind == ctBitmap || brush.kind == ctEffect;
}

// The pen the renderer makes for a thickness at full size, in whole pixels; a pen of width 0
// still touches one pixel.
double PenWidth(double thickness) {
  return std::max(1, ToPixel(std::trunc(0.03 * kFullSizeScale * thickness + 0.5)));
}

// Strokes of `length` figure units in all, in `pieces` pieces whose ends each cover about a
// pen's width squared.
double StrokePixels(double length, double penWidth, double pieces) {
  return length * kFullSizeScale * (penWidth + kStrokeEdgePixels) + pieces * penWidth * penWidth;
}

// A fill of `area` square units inside an outline `length` units long.
double FillPixels(double area, double length) {
  return area * kFullSizeScale * kFullSizeScale + length * kFullSizeScale * kFillEdgePixels;
}

double Squared(double units) { return units * units * kFullSizeScale * kFullSizeScale; }

// The sweep of an arc limb: drawn, it runs from one radial to the other the short way only
// while a fraction the music moves (between 0 and 1) keeps them in order, else it may go all
// the way round.
double DrawnArcSweep(const Limb& limb) {
  const bool driven = limb.chan < 4;
  const double sweep = std::abs(limb.a1);
  return driven && sweep < 2 * std::numbers::pi ? sweep : 2 * std::numbers::pi;
}

// Traced along an outline, it covers the angle between its radials, however many turns, in
// at most kMaxArcPoints chords of at most a diameter each.
double TracedArcSweep(const Limb& limb) {
  constexpr double kChords = 2.0 * kMaxArcPoints;
  double sweep = kChords;
  if (limb.chan == 4 && limb.band == 0) {
    sweep = std::abs(limb.frac);  // a fixed arc keeps its angle offset in frac
  } else if (limb.chan < 4) {
    sweep = std::abs(limb.a1);
  } else {
    sweep = std::abs(limb.a1 * limb.frac);
  }
  return std::isfinite(sweep) ? std::min(sweep, kChords) : kChords;
}

// The largest picture a brush may show: its own, or for an effect any of the figure's.
const FigureBitmap* LargestPicture(const Body& body, const ColourSpec& brush) {
  const FigureBitmap* largest = nullptr;
  const auto larger = [&](const FigureBitmap& bitmap) {
    if (!bitmap.image && !bitmap.mask) return;
    const double pixels = static_cast<double>(bitmap.width) * bitmap.height;
    if (!largest || pixels > static_cast<double>(largest->width) * largest->height)
      largest = &bitmap;
  };
  if (brush.kind == ctEffect) {
    for (const FigureBitmap& bitmap : body.bitmaps) larger(bitmap);
  } else if (brush.bitmapIndex >= 0 && brush.bitmapIndex < static_cast<int>(body.bitmaps.size())) {
    larger(body.bitmaps[brush.bitmapIndex]);
  }
  return largest;
}

class Weighing {
 public:
  explicit Weighing(const Body& body) : body_(body), tree_(body) {}

  DrawingCost Weigh() {
    cost_.calls = 1;  // the background
    for (const Shape& shape : body_.shapes) AddShape(shape);
    return cost_;
  }

 private:
  // Where an outline point lies: within `slack` of the end of limb `node`.
  struct Place {
    int node;
    double slack;
  };

  const Limb& LimbAt(int index) const { return body_.limbs[index]; }
  static bool IsCurve(const Limb& limb) {
    return limb.kind == LimbKind::arc || limb.kind == LimbKind::circle;
  }

  void AddShape(const Shape& shape);
  void AddLimbs();
  void AddCircleShape(const Shape& shape, int circle);
  void AddPolygonShape(const Shape& shape);
  Place OnCurve(int limb) const { return {tree_.Parent(limb), tree_.Reach(limb)}; }
  double Apart(const Place& a, const Place& b) const {
    return tree_.Between(a.node, b.node) + a.slack + b.slack;
  }

  const Body& body_;
  const LimbTree tree_;
  DrawingCost cost_;
};

void Weighing::AddShape(const Shape& shape) {
  if (shape.isLimbs) {
    AddLimbs();  // drawn again wherever the figure names it
    return;
  }
  for (const ShapePoint& point : shape.points) {
    if (point.limb < 0 || point.limb >= tree_.Count()) return;  // the renderer skips it
  }
  const std::vector<ShapePoint>& points = shape.points;
  if (points.size() == 2 && points[0].limb == points[1].limb &&
      points[0].arcroot != points[1].arcroot && LimbAt(points[0].limb).kind == LimbKind::circle) {
    AddCircleShape(shape, points[0].limb);
  } else {
    AddPolygonShape(shape);
  }
}

void Weighing::AddLimbs() {
  for (int i = 1; i < tree_.Count(); ++i) {
    const Limb& limb = LimbAt(i);
    if (!MayDraw(limb.col)) continue;
    ++cost_.calls;
    const double reach = tree_.Reach(i);
    double length = reach;
    if (limb.kind == LimbKind::circle) length = 2 * std::numbers::pi * reach;
    if (limb.kind == LimbKind::arc) length = DrawnArcSweep(limb) * reach;
    cost_.strokePixels += StrokePixels(length, PenWidth(limb.thickness), 1);
  }
}

void Weighing::AddCircleShape(const Shape& shape, int circle) {
  const double radius = tree_.Reach(circle);
  ++cost_.calls;
  if (MayFill(shape.brushColour))
    cost_.fillPixels +=
        FillPixels(std::numbers::pi * radius * radius, 2 * std::numbers::pi * radius);
  if (shape.lineColour.kind == ctRGB || shape.lineColour.kind == ctEffect) {
    cost_.strokePixels +=
        StrokePixels(2 * std::numbers::pi * radius, PenWidth(shape.lineThickness), 1);
  }
  if (!MayShowPicture(shape.brushColour)) return;
  if (const FigureBitmap* picture = LargestPicture(body_, shape.brushColour)) {
    const int copies = (picture->image ? 1 : 0) + (picture->mask ? 1 : 0);
    // Each copy samples the picture once for every pixel it covers, however large it is.
    cost_.picturePixels += copies * (kCopyPixels + Squared(2 * radius));
  }
}

void Weighing::AddPolygonShape(const Shape& shape) {
  const std::vector<ShapePoint>& points = shape.points;
  const std::size_t count = points.size();
  const auto first = [&](std::size_t i) {
    const int limb = points[i].limb;
    const bool onCurve = points[i].arcroot && IsCurve(LimbAt(limb));
    return onCurve || TracesCurve(shape, i, body_.limbs) ? OnCurve(limb) : Place{limb, 0};
  };
  long long outline = count > 2 ? 1 : 0;  // the point that closes it
  double perimeter = 0;
  // Every point lies within this of the first one.
  double reach = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int limb = points[i].limb;
    Place last = first(i);
    reach = std::max(reach, Apart(first(0), last));
    if (TracesCurve(shape, i, body_.limbs)) {
      outline += kMaxArcPoints;
      // Each of the points it traces is a chord of at most the curve's diameter.
      const double sweep =
          LimbAt(limb).kind == LimbKind::circle ? kCircleSweep : TracedArcSweep(LimbAt(limb));
      perimeter += sweep * tree_.Reach(limb);
      last = OnCurve(limb);
      reach = std::max(reach, Apart(first(0), last));
    } else {
      ++outline;
    }
    if (count > 1) perimeter += Apart(last, first((i + 1) % count));
  }
  const bool filled = MayFill(shape.brushColour) && outline > 3;
  const bool outlined = MayDraw(shape.lineColour) && outline >= 2;
  if (!filled && !outlined) return;
  cost_.outlinePoints += outline;
  cost_.largestOutline = std::max(cost_.largestOutline, outline);
  // Whatever a fill covers lies within the convex hull of its outline, whose perimeter is at
  // most the outline's length (no shape of that perimeter encloses more than a circle does),
  // and within the circle round its first point that holds every other.
  if (filled) {
    ++cost_.calls;
    const double area =
        std::min(perimeter * perimeter / (4 * std::numbers::pi), std::numbers::pi * reach * reach);
    cost_.fillPixels += FillPixels(area, perimeter);
  }
  if (outlined) {
    ++cost_.calls;
    cost_.strokePixels += StrokePixels(perimeter, PenWidth(shape.lineThickness), outline);
  }
}

// 12345678 as "12,345,678": the amounts are large numbers a figure author reads.
std::string Grouped(double number) {
  const std::string digits = std::to_string(static_cast<long long>(std::min(number, 1e18)));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Percent(double share) {
  return std::to_string(static_cast<long long>(std::min(share, 1e6) * 100 + 0.5)) + "%";
}

}  // namespace

DrawingCost WeighDrawing(const Body& body) { return Weighing(body).Weigh(); }

double FrameShare(const DrawingCost& cost) {
  return cost.strokePixels / kFrameStrokePixels + cost.fillPixels / kFrameFillPixels +
         cost.picturePixels / kFramePicturePixels + cost.calls / kFrameCalls +
         cost.outlinePoints / kFrameOutlinePoints;
}

bool WithinDrawingBudget(const Body& body, std::string& message) {
  const DrawingCost cost = WeighDrawing(body);
  if (cost.largestOutline > kMaxOutlinePoints) {
    message = "Figure is too costly to draw: a shape has more than " +
              Grouped(static_cast<double>(kMaxOutlinePoints)) + " outline points (a curve counts " +
              std::to_string(kMaxArcPoints) + ")";
    return false;
  }
  // Written so that a cost that is not a number fails too.
  const double share = FrameShare(cost);
  if (share <= 1) return true;
  struct Part {
    double amount;
    double frame;
    const char* what;
  };
  const Part parts[] = {
      {cost.strokePixels, kFrameStrokePixels, " pixels of lines, curves and outlines"},
      {cost.fillPixels, kFrameFillPixels, " pixels of fills"},
      {cost.picturePixels, kFramePicturePixels, " pixels of pictures"},
      {cost.calls, kFrameCalls, " limbs and shapes"},
      {cost.outlinePoints, kFrameOutlinePoints, " outline points"},
  };
  std::string drawn;
  for (const Part& part : parts) {
    if (!(part.amount >= part.frame * 0.01)) continue;  // what barely counts would hide the rest
    if (!drawn.empty()) drawn += ", ";
    drawn += Grouped(part.amount) + part.what + " (" + Percent(part.amount / part.frame) + ")";
  }
  message = "Figure is too costly to draw: at full size it draws " + drawn + " a frame, " +
            (std::isfinite(share) ? Percent(share) : std::string("far more than")) +
            " of what one frame may draw";
  return false;
}

}  // namespace quill
