#pragma once
// The outline of one polygon in pixels. The first 1000 points live inside the list, so a
// frame's outlines never touch the heap; beyond that it grows to twice what is needed.

#include <array>
#include <vector>

#include "draw/drawing_surface.h"

namespace quill {

class PointList {
 public:
  static constexpr int kInlineCapacity = 1000;

  void Clear();
  void Add(PixelPoint point);
  int Count() const { return count_; }
  const PixelPoint* Data() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }
  const PixelPoint& operator[](int index) const { return Data()[index]; }

 private:
  std::array<PixelPoint, kInlineCapacity> inline_;
  std::vector<PixelPoint> spilled_;  // all the points once more than 1000 are held
  int count_ = 0;
};

}  // namespace quill
