#pragma once
// A few rectangles that together hold every pixel a frame drew. A frame's walkers stand a box
// apart across the screen; clearing and copying their boxes, and not the band between them,
// halves the pixels a frame moves. Rectangles that overlap, touch or lie so close that one
// rectangle round both wastes little become one, so no two overlap; past kMaxAreas the new
// one is joined with the one it wastes least with. It allocates nothing.

#include <cstdint>

#include "geometry/pixel_geometry.h"

namespace quill {

class DrawnAreas {
 public:
  static constexpr int kMaxAreas = 8;
  // Pixels a join may add beyond what the two rectangles hold: a small square's worth, less
  // than the cost of copying a rectangle of its own.
  static constexpr std::int64_t kJoinWaste = 64 * 64;

  DrawnAreas() = default;
  explicit DrawnAreas(const Rect& area) { Add(area); }

  // An empty rectangle (no width or no height) adds nothing.
  void Add(const Rect& area);
  void Add(const DrawnAreas& other);
  void Clear() { count_ = 0; }

  bool Empty() const { return count_ == 0; }
  int Count() const { return count_; }
  const Rect* begin() const { return areas_; }
  const Rect* end() const { return areas_ + count_; }
  // The one rectangle round them all; empty when there are none.
  Rect Bounds() const;
  // Whether every pixel of area lies in one of the rectangles.
  bool Holds(const Rect& area) const;

 private:
  static bool Joinable(const Rect& a, const Rect& b);

  Rect areas_[kMaxAreas];
  int count_ = 0;
};

}  // namespace quill
