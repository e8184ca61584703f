/*
 * Fills the inline array first, then moves every point to the vector, so Data is one contiguous
 * run; an empty vector means the array is in use.
 */
#include "draw/point_list.h"

namespace quill {

void PointList::Clear() {
  count_ = 0;
  spilled_.clear();  // keeps its capacity for the next large outline
}

void PointList::Add(PixelPoint point) {
  if (spilled_.empty()) {
    if (count_ < kInlineCapacity) {
      inline_[count_++] = point;
      return;
    }
    // The 1001st point reserves room for 2002.
    spilled_.reserve(2 * static_cast<std::size_t>(count_ + 1));
    spilled_.assign(inline_.begin(), inline_.begin() + count_);
  } else if (spilled_.size() == spilled_.capacity()) {
    spilled_.reserve(2 * (spilled_.size() + 1));
  }
  spilled_.push_back(point);
  ++count_;
}

}  // namespace quill
