#include "performance/stage.h"

#include <algorithm>

namespace quill {

namespace {
constexpr std::size_t kLaneRoom = 16;
}

void ReleasedQueue::Push(int index) {
  if (size_ == kSlots) Pop();
  slots_[(first_ + size_) % kSlots] = index;
  ++size_;
}

int ReleasedQueue::Pop() {
  if (size_ == 0) return -1;
  const int oldest = slots_[first_];
  first_ = (first_ + 1) % kSlots;
  --size_;
  return oldest;
}

void BuildLanes(Stage& stage, const std::vector<Rect>& monitors) {
  stage.lanes.clear();
  stage.laneMonitors.clear();
  stage.laneCount = 0;
  stage.primaryLane = 0;
  if (monitors.empty()) return;

  struct Placed {
    int monitor;
    Rect rect;
  };
  std::vector<Placed> sorted;
  for (std::size_t i = 0; i < monitors.size(); ++i)
    sorted.push_back({static_cast<int>(i), monitors[i]});
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Placed& a, const Placed& b) { return a.rect.left < b.rect.left; });

  // Monitor 0 is placed already; skipping it keeps a zero-width primary from joining twice.
  std::vector<int> order{0};
  int edge = monitors[0].right;
  for (const Placed& placed : sorted) {
    if (placed.monitor != 0 && placed.rect.left >= edge) {
      order.push_back(placed.monitor);
      edge = placed.rect.right;
    }
  }
  edge = monitors[0].left;
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    if (it->monitor != 0 && it->rect.right <= edge) {
      order.insert(order.begin(), it->monitor);
      ++stage.primaryLane;
      edge = it->rect.left;
    }
  }
  stage.laneMonitors = order;
  stage.laneCount = static_cast<int>(order.size());
  stage.lanes.assign(order.size(), Lane{});
  // A monitor shows four walkers, but a lane that stands still while the one on its right
  // walks gathers more beyond its right edge; room for them keeps entries from allocating.
  for (Lane& lane : stage.lanes) lane.performers.reserve(kLaneRoom);
}

}  // namespace quill
