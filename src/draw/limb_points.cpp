/*
 * Turns posed limbs into outline points. TracesCurve tells whether two neighbouring shape points
 * follow a limb's curve, and ArcPoints samples such a curve through LimbPoint, mapping each sample
 * to pixels.
 */
#include "draw/limb_points.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "body/trig.h"

namespace quill {

bool TracesCurve(const Shape& shape, std::size_t i, const std::vector<Limb>& limbs) {
  const ShapePoint& point = shape.points[i];
  // The last point's neighbour is the first, so a lone point is its own neighbour and traces
  // nothing.
  const ShapePoint& next = shape.points[(i + 1) % shape.points.size()];
  const LimbKind kind = limbs[point.limb].kind;
  const bool curve = kind == LimbKind::arc || kind == LimbKind::circle;
  return curve && next.limb == point.limb && next.arcroot != point.arcroot;
}

Point2 LimbPoint(const Limb& limb, double t, bool onCurve) {
  double radius = 0;
  double theta = 0;
  if (onCurve && limb.kind == LimbKind::arc) {
    radius = limb.length;
    theta = (1 - t) * limb.baseAngle + t * limb.angle;
  } else if (onCurve && limb.kind == LimbKind::circle) {
    radius = Hypot(limb.end.x - limb.start.x, limb.end.y - limb.start.y);
    theta = (1 - t) * (limb.angle - kCircleSweep) + t * limb.angle;
  } else {
    return limb.end;
  }
  const SineCosine turn = SinCos(theta);
  return {limb.start.x + radius * turn.cos, limb.start.y + radius * turn.sin};
}

void ArcPoints(PointList& points, const FigureMapping& mapping, const Limb& limb, bool arcroot) {
  const double sweep =
      limb.kind == LimbKind::circle ? kCircleSweep : std::abs(limb.angle - limb.baseAngle);
  // A rough size in pixels, through the same mappings as coordinates.
  const double f = sweep * limb.length;
  const int m = (std::abs(mapping.X(f)) + std::abs(mapping.Y(f))) / 2;
  double size = std::log2(m * 0.02) + 1;
  if (!(size >= 1)) size = 1;  // also for m = 0, where the logarithm is -infinity
  // A half turn at size 1 gives 13 points; m = 100 makes size log2(2) + 1 = 2, so 26.
  const double wanted = size * (sweep / std::numbers::pi * 12 + 1);
  // Compared before the cast, so a huge or NaN value takes the cap and never reaches the int
  // conversion.
  const int count = wanted < kMaxArcPoints ? static_cast<int>(wanted) : kMaxArcPoints;
  for (int j = 0; j < count; ++j) {
    // Stays below 1, so the curve's far end is left to the outline's next point.
    const double along = static_cast<double>(j) / count;
    const Point2 p = LimbPoint(limb, arcroot ? along : 1 - along, true);
    points.Add({mapping.X(p.x), mapping.Y(p.y)});
  }
}

}  // namespace quill
