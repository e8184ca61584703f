#include "body/kinematics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "body/trig.h"

namespace quill {

namespace {

// Odd figure data (infinite or NaN angles and lengths) must not reach the drawing as points
// that no pixel can hold.
double FiniteOr0(double x) { return std::isfinite(x) ? x : 0.0; }

int LimbCount(const Body& body) { return static_cast<int>(body.limbs.size()); }

bool IsLimb(const Body& body, int index) { return index >= 0 && index < LimbCount(body); }

// The limb that limb index hangs from, or null when it hangs from nothing.
const Limb* RootOf(const Body& body, int index) {
  const int root = body.limbs[index].root;
  return index == 0 || !IsLimb(body, root) ? nullptr : &body.limbs[root];
}

bool IsFixed(const Limb& limb) { return limb.chan == 4 && limb.band == 0; }

bool ChangesLength(const Limb& limb) {
  return limb.kind == LimbKind::spring || limb.kind == LimbKind::circle;
}

// Steps 1 to 4 of placing: angles, start, length, end.
void PlaceOne(Body& body, int index) {
  LimbAngle(body, index);
  const Limb* root = RootOf(body, index);
  Limb& limb = body.limbs[index];
  limb.start = root ? root->end : Point2{};
  double length = limb.length;
  if (ChangesLength(limb) && !IsFixed(limb))
    length = (1 - limb.frac) * limb.length + limb.frac * limb.lmin;
  length = FiniteOr0(length);
  const SineCosine turn = SinCos(limb.angle);
  const Point2 end{limb.start.x + length * turn.cos, limb.start.y + length * turn.sin};
  limb.end = std::isfinite(end.x) && std::isfinite(end.y) ? end : limb.start;
}

// The next limb of a run, or -1 at its end. Entries of a stale list are passed over rather
// than followed out of the limbs or round a cycle: a child must name the run's owner as its
// root, and the walk never comes back to where it began.
int NextChild(const Body& body, LimbWalk::Run& run, int walkStart) {
  while (run.position >= 0 && static_cast<std::size_t>(run.position) < body.children.size()) {
    const int child = body.children[run.position];
    if (child <= 0) return -1;
    ++run.position;
    if (child != walkStart && IsLimb(body, child) && body.limbs[child].root == run.owner)
      return child;
  }
  return -1;
}

Point2 AnchorOffset(const Body& body) {
  double top = 5, right = -5, bottom = -5, left = 5;
  bool topSeen = false, rightSeen = false, bottomSeen = false, leftSeen = false;
  for (int i = 1; i < LimbCount(body); ++i) {
    const Point2& end = body.limbs[i].end;
    switch (body.limbs[i].anchor) {
      case 1:
        topSeen = true;
        top = std::min(top, end.y);
        break;
      case 2:
        rightSeen = true;
        right = std::max(right, end.x);
        break;
      case 3:
        bottomSeen = true;
        bottom = std::max(bottom, end.y);
        break;
      case 4:
        leftSeen = true;
        left = std::min(left, end.x);
        break;
      default:
        break;
    }
  }
  Point2 offset;
  if (topSeen) offset.y = -5 - top;
  if (rightSeen) offset.x = 5 - right;
  if (bottomSeen) offset.y = 5 - bottom;
  if (leftSeen) offset.x = -5 - left;
  return offset;
}

}  // namespace

void LimbAngle(Body& body, int index) {
  if (!IsLimb(body, index)) return;
  Limb& limb = body.limbs[index];
  const Limb* root = RootOf(body, index);
  const bool addRoot = limb.relative && limb.root != 0 && root;
  const double rootAngle = addRoot ? root->angle : 0.0;
  double base = limb.a0;
  if (addRoot) base += rootAngle;
  limb.baseAngle = FiniteOr0(base);
  limb.spanAngle = FiniteOr0(base + limb.a1);
  double angle;
  if (ChangesLength(limb)) {
    angle = base + limb.a2;
  } else if (IsFixed(limb)) {
    // A fixed line or arc keeps an angle offset in frac.
    angle = limb.a0 + limb.frac;
    if (addRoot) angle += rootAngle;
  } else {
    angle = base + limb.a1 * limb.frac;
  }
  limb.angle = FiniteOr0(angle);
}

void PlaceLimb(Body& body, int index, LimbWalk& walk) {
  if (!IsLimb(body, index)) return;
  PlaceOne(body, index);
  std::vector<LimbWalk::Run>& pending = walk.pending;
  pending.clear();
  pending.reserve(body.limbs.size());
  pending.push_back({index, body.limbs[index].firstChild});
  while (!pending.empty()) {
    const int child = NextChild(body, pending.back(), index);
    if (child < 0) {
      pending.pop_back();
      continue;
    }
    PlaceOne(body, child);
    pending.push_back({child, body.limbs[child].firstChild});
  }
}

void PlaceJoints(Body& body, LimbWalk& walk) {
  PlaceLimb(body, 0, walk);
  body.anchorOffset = AnchorOffset(body);
}

}  // namespace quill
