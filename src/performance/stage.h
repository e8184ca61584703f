#pragma once
// The parade's stage: the lanes (one per monitor in the primary monitor's row), the soloist's
// countdown, the held performer and the figure cache's counts. Built by BuildLanes and never
// cleared while its parade runs.

#include <array>
#include <cstdint>
#include <vector>

#include "draw/drawing_surface.h"
#include "draw/point_list.h"
#include "performance/performer.h"

namespace quill {

// One monitor's share of the file, front (newest, at the entry end) first.
struct Lane {
  std::vector<Performer> performers;

  bool Empty() const { return performers.empty(); }
  Performer& Front() { return performers.front(); }
  Performer& Back() { return performers.back(); }
};

// First in, first out, catalogue indices of the latest releases. It holds 10 between
// releases and 11 for a moment within one, so it lives in a fixed array.
class ReleasedQueue {
 public:
  static constexpr int kKept = 10;

  int Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Push(int index);  // a push beyond kKept + 1 drops the oldest
  int Pop();             // the oldest; -1 when empty
  int At(int i) const { return slots_[(first_ + i) % kSlots]; }  // 0 is the oldest

 private:
  static constexpr int kSlots = kKept + 1;
  std::array<int, kSlots> slots_{};
  int first_ = 0;
  int size_ = 0;
};

struct Stage {
  std::vector<Lane> lanes;        // index 0 is the leftmost monitor
  std::vector<int> laneMonitors;  // for each lane, the monitor index whose view draws it
  int laneCount = 0;
  int primaryLane = 0;
  int soloCountdown = 0;  // entries into the primary lane before the next soloist
  std::uint32_t lastTick = 0;
  Performer heldPerformer;
  bool held = false;
  std::vector<int> useCounts;  // per catalogue entry; made on first use
  int total = 0;
  ReleasedQueue releasedQueue;

  // The renderer's outline buffer, kept so that frames do not allocate.
  PointList outline;
};

// Builds the lanes from the monitor rectangles, primary first: monitor 0 and every monitor
// that continues its row without overlap to the right and to the left.
void BuildLanes(Stage& stage, const std::vector<Rect>& monitors);

}  // namespace quill
