/*
 * Derives a view's measures from its size and carries the drawn areas between frames.
 */
#include "performance/monitor_view.h"

namespace quill {

void MonitorView::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  unit_ = width * 0.0625;
  bandTop_ = (height * 3) / 8;
  bandBottom_ = (height * 5) / 8;
  RedrawWhole();
}

const DrawnAreas& MonitorView::BeginFrame() {
  if (++framesSinceWhole_ >= kFramesBetweenWhole) {
    framesSinceWhole_ = 0;
    RedrawWhole();
  }
  return drawn_;
}

DrawnAreas MonitorView::EndFrame(const DrawnAreas& drawn) {
  // Taken before drawn_ is replaced, so places drawn last frame and now cleared are sent too.
  DrawnAreas changed = drawn_;
  changed.Add(drawn);
  drawn_ = drawn;
  return changed;
}

}  // namespace quill
