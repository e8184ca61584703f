#include "x11/monitor_layout.h"

#include <algorithm>

namespace quill {

std::vector<Rect> WindowParts(const std::vector<MonitorArea>& monitors, const Rect& window) {
  std::vector<MonitorArea> covered;
  for (const MonitorArea& monitor : monitors) {
    const Rect cut{std::max(monitor.rect.left, window.left), std::max(monitor.rect.top, window.top),
                   std::min(monitor.rect.right, window.right),
                   std::min(monitor.rect.bottom, window.bottom)};
    if (cut.Width() <= 0 || cut.Height() <= 0) continue;
    covered.push_back(MonitorArea{Rect{cut.left - window.left, cut.top - window.top,
                                       cut.right - window.left, cut.bottom - window.top},
                                  monitor.primary});
  }
  if (covered.size() < 2) return {Rect{0, 0, window.Width(), window.Height()}};
  std::stable_sort(covered.begin(), covered.end(), [](const MonitorArea& a, const MonitorArea& b) {
    if (a.primary != b.primary) return a.primary;
    return a.rect.left < b.rect.left || (a.rect.left == b.rect.left && a.rect.top < b.rect.top);
  });
  // Mirrored monitors, or one that spans others (the whole screen of a display whose monitors
  // were set by hand), would draw the same place twice: the first in order keeps it.
  std::vector<Rect> parts;
  for (const MonitorArea& area : covered) {
    const bool overlaps = std::any_of(parts.begin(), parts.end(), [&](const Rect& kept) {
      return area.rect.left < kept.right && kept.left < area.rect.right &&
             area.rect.top < kept.bottom && kept.top < area.rect.bottom;
    });
    if (!overlaps) parts.push_back(area.rect);
  }
  if (parts.size() < 2) return {Rect{0, 0, window.Width(), window.Height()}};
  return parts;
}

}  // namespace quill
