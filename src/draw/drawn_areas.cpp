#include "draw/drawn_areas.h"

#include <algorithm>

namespace quill {
namespace {

std::int64_t PixelsOf(const Rect& r) {
  return static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
}

// What one rectangle round both holds beyond the two (their overlap counted once).
std::int64_t JoinWaste(const Rect& a, const Rect& b) {
  const Rect overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
  const std::int64_t shared =
      overlap.left < overlap.right && overlap.top < overlap.bottom ? PixelsOf(overlap) : 0;
  return PixelsOf(BoundingRect(a, b)) - PixelsOf(a) - PixelsOf(b) + shared;
}

}  // namespace

// Whether two rectangles overlap or touch, or lie so close that joining them wastes little.
bool DrawnAreas::Joinable(const Rect& a, const Rect& b) {
  const bool meet =
      a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  return meet || JoinWaste(a, b) <= kJoinWaste;
}

void DrawnAreas::Add(const Rect& area) {
  if (area.right <= area.left || area.bottom <= area.top) return;
  Rect joined = area;
  for (;;) {
    // The new rectangle takes in every one it can join; as it grows, all are looked at again.
    int taken = -1;
    for (int i = 0; i < count_ && taken < 0; ++i)
      if (Joinable(areas_[i], joined)) taken = i;
    if (taken < 0 && count_ < kMaxAreas) break;
    if (taken < 0) {
      // Full: join the new one with the rectangle it wastes least with.
      taken = 0;
      for (int i = 1; i < count_; ++i)
        if (JoinWaste(areas_[i], joined) < JoinWaste(areas_[taken], joined)) taken = i;
    }
    joined = BoundingRect(areas_[taken], joined);
    areas_[taken] = areas_[--count_];
  }
  areas_[count_++] = joined;
}

void DrawnAreas::Add(const DrawnAreas& other) {
  for (const Rect& area : other) Add(area);
}

Rect DrawnAreas::Bounds() const {
  Rect bounds;
  for (const Rect& area : *this) bounds = BoundingRect(bounds, area);
  return bounds;
}

bool DrawnAreas::Holds(const Rect& area) const {
  if (area.right <= area.left || area.bottom <= area.top) return true;
  // The rectangles never overlap: what each covers of the area adds up.
  std::int64_t covered = 0;
  for (const Rect& r : *this) {
    const Rect cut{std::max(r.left, area.left), std::max(r.top, area.top),
                   std::min(r.right, area.right), std::min(r.bottom, area.bottom)};
    if (cut.left < cut.right && cut.top < cut.bottom) covered += PixelsOf(cut);
  }
  return covered >= PixelsOf(area);
}

}  // namespace quill
