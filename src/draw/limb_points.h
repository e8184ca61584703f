#pragma once
// Points of a posed limb that shape outlines are built from.

#include <cstddef>
#include <numbers>
#include <vector>

#include "body/body.h"
#include "draw/figure_mapping.h"
#include "draw/point_list.h"

namespace quill {

// The sweep of a circle limb traced as an outline; the gap left is closed by the outline's
// next point.
constexpr double kCircleSweep = 1.96 * std::numbers::pi;

// With onCurve clear, or for a line or spring, the limb's end. Otherwise the point at t
// (0 to 1) along the curve: an arc from baseAngle to angle at radius length around start, a
// circle from angle - kCircleSweep to angle at the radius reaching end.
Point2 LimbPoint(const Limb& limb, double t, bool onCurve);

// The most points ArcPoints adds for one curve.
inline constexpr int kMaxArcPoints = 100;

// Whether an outline traces the curve of its i-th point's limb there: an arc or circle limb
// named twice in a row, once as an arcroot.
bool TracesCurve(const Shape& shape, std::size_t i, const std::vector<Limb>& limbs);

// Appends the points that trace an arc or circle limb: from its first curve point toward its
// end when arcroot is set, back from the end otherwise. At most 100 points, more for a
// longer sweep and a bigger drawing.
void ArcPoints(PointList& points, const FigureMapping& mapping, const Limb& limb, bool arcroot);

}  // namespace quill
