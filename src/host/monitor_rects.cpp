/*
 * Builds the list of window rectangles, either simulated or one monitor at a time.
 */
#include "host/monitor_rects.h"

namespace quill {

std::vector<Rect> SimulatedMonitorRects(int screenWidth) {
  const int w = screenWidth;
  // Width 1200 gives q = 300 and t = 800, so the squares measure 500, 300 and 400.
  const int q = w / 4;
  const int t = 2 * w / 3;
  return {{q, q, t, t}, {0, q, q, 2 * q}, {t, 2 * t - w, w, t}};
}

void AddMonitorRect(std::vector<Rect>& rects, const Rect& monitor) {
  if (monitor.left == 0 && monitor.top == 0)
    rects.insert(rects.begin(), monitor);
  else
    rects.push_back(monitor);
}

}  // namespace quill
