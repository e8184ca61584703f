#include "draw/pen_outline.h"

#include <algorithm>
#include <cmath>

namespace quill {
namespace {

// Rows halved at most this many times over: a row then has at most seven corners inside it.
constexpr int kMaxRefinements = 3;

// Narrows [from, to] to the x for which c + coefficient * x lies in [low, high]; false when
// nothing is left.
bool Narrow(double coefficient, double c, double low, double high, double& from, double& to) {
  if (std::fabs(coefficient) < 1e-12) return c >= low && c <= high;
  double a = (low - c) / coefficient, b = (high - c) / coefficient;
  if (a > b) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
  return from <= to;
}

}  // namespace

PenOutline::Side PenOutline::SideAt(double y, bool left) const {
  // The leftmost (or rightmost) of what the round ends and the band between them cover.
  Side side{left ? HUGE_VAL : -HUGE_VAL, Part::startEnd};
  const auto take = [&](double x, Part part) {
    if (left ? x < side.x : x > side.x) side = Side{x, part};
  };
  // A little slack where the row touches the very top or bottom of an end, which rounding
  // may put a hair outside it.
  const double r2 = radius_ * radius_;
  const PathPoint* ends[] = {&a_, &b_};
  for (int i = 0; i < 2; ++i) {
    const double dy = y - ends[i]->y;
    const double d2 = r2 - dy * dy;
    if (d2 < -1e-9 * (r2 + 1)) continue;
    const double half = std::sqrt(std::max(d2, 0.0));
    take(left ? ends[i]->x - half : ends[i]->x + half, i == 0 ? Part::startEnd : Part::finishEnd);
  }
  // The band the pen sweeps: within the radius across the segment and between its ends along
  // it, in x relative to the start.
  if (length_ > 0) {
    const double dy = y - a_.y;
    double edgeFrom = -HUGE_VAL, edgeTo = HUGE_VAL, buttFrom = -HUGE_VAL, buttTo = HUGE_VAL;
    if (Narrow(uy_, -dy * ux_, -radius_, radius_, edgeFrom, edgeTo) &&
        Narrow(ux_, dy * uy_, 0, length_, buttFrom, buttTo)) {
      const double from = std::max(edgeFrom, buttFrom), to = std::min(edgeTo, buttTo);
      if (from <= to) {
        if (left) {
          take(a_.x + from, edgeFrom >= buttFrom ? Part::edge : Part::butt);
        } else {
          take(a_.x + to, edgeTo <= buttTo ? Part::edge : Part::butt);
        }
      }
    }
  }
  if (std::isinf(side.x)) {  // only rounding at a tip: the tip itself
    const bool start = std::fabs(y - a_.y) < std::fabs(y - b_.y);
    side = Side{start ? a_.x : b_.x, start ? Part::startEnd : Part::finishEnd};
  }
  // Pressed onto the box's sides.
  if (side.x < box_.left) side = Side{box_.left, Part::cutLeft};
  if (side.x > box_.right) side = Side{box_.right, Part::cutRight};
  return side;
}

bool PenOutline::ChordStrays(const Corner& from, const Corner& to) const {
  // Only a round end curves: its chord of length L lies r - sqrt(r² - L²/4) from it at most.
  // Where a side passes from one part to another, the two meet at a tangent.
  if (Straight(from.part) || from.part != to.part) return false;
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double r2 = radius_ * radius_;
  return radius_ - std::sqrt(std::max(r2 - (dx * dx + dy * dy) / 4, 0.0)) > kMaxChordError;
}

void PenOutline::Refine(const Corner& from, const Corner& to, bool left, int depth,
                        std::vector<Corner>& chain) const {
  if (depth >= kMaxRefinements || !ChordStrays(from, to)) return;
  const double y = (from.y + to.y) / 2;
  const Side side = SideAt(y, left);
  const Corner mid{side.x, y, side.part};
  Refine(from, mid, left, depth + 1, chain);
  chain.push_back(mid);
  Refine(mid, to, left, depth + 1, chain);
}

void PenOutline::Chain(double top, double bottom, bool left, std::vector<Corner>& chain) const {
  chain.clear();
  const auto at = [&](double y) {
    const Side side = SideAt(std::min(y, bottom), left);
    return Corner{side.x, std::min(y, bottom), side.part};
  };
  Corner previous = at(top);
  chain.push_back(previous);
  double y = std::floor(top) + 1;
  while (true) {
    Corner next = at(y);
    if (Straight(next.part) && next.part == previous.part && y < bottom) {
      // A straight run: the rows it goes on through lie on the line between its ends, so only
      // its last row is wanted. Found by leaps that double, then halve.
      double last = y, leap = 1;
      while (last + leap < bottom && at(last + leap).part == next.part) {
        last += leap;
        leap *= 2;
      }
      for (leap /= 2; leap >= 1; leap /= 2)
        if (last + leap < bottom && at(last + leap).part == next.part) last += leap;
      next = at(last);
      y = last;
    } else {
      Refine(previous, next, left, 0, chain);
    }
    chain.push_back(next);
    previous = next;
    if (y >= bottom) return;
    ++y;
  }
}

const std::vector<PathPoint>& PenOutline::Segment(PathPoint a, PathPoint b, double radius,
                                                  const ClipBox& box) {
  contour_.clear();
  a_ = a;
  b_ = b;
  radius_ = radius;
  box_ = box;
  length_ = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  ux_ = length_ > 0 ? (b.x - a.x) / length_ : 1;
  uy_ = length_ > 0 ? (b.y - a.y) / length_ : 0;
  const double top = std::max(std::min(a.y, b.y) - radius, box.top);
  const double bottom = std::min(std::max(a.y, b.y) + radius, box.bottom);
  if (!(top < bottom) || std::max(a.x, b.x) + radius < box.left ||
      std::min(a.x, b.x) - radius > box.right)
    return contour_;
  // Down the left side and up the right one.
  Chain(top, bottom, true, chain_);
  for (const Corner& c : chain_) contour_.push_back(PathPoint{c.x, c.y});
  Chain(top, bottom, false, chain_);
  for (auto c = chain_.rbegin(); c != chain_.rend(); ++c) contour_.push_back(PathPoint{c->x, c->y});
  return contour_;
}

}  // namespace quill
