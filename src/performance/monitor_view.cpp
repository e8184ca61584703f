/*
 * Derives a view's layout from its size: 1600 by 900 gives unit 100 and a band from 337 to 562.
 */
#include "performance/monitor_view.h"

namespace quill {

void SetViewSize(MonitorView& view, int width, int height) {
  view.width = width;
  view.height = height;
  view.unit = width * 0.0625;
  view.bandTop = (height * 3) / 8;
  view.bandBottom = (height * 5) / 8;
  view.drawn = DrawnAreas(Rect{0, 0, width, height});
}

}  // namespace quill
