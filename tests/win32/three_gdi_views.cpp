/*
 * Opens three borderless windows side by side, gives each a GDI frame target and a monitor view,
 * and builds the parade's lanes over their rectangles. The parade gets bare pointers to views
 * owned here, so it must not draw after this object is gone.
 */
#include "three_gdi_views.h"

namespace quill::test {

ThreeGdiViews::ThreeGdiViews(Parade& parade, int width, int height, PrimaryMonitor primary) {
  const bool middle = primary == PrimaryMonitor::inTheMiddle;
  // Index 0 is the primary. For a width of 640 the left edges are 640, 1280, 0 with it in the
  // middle, otherwise 0, 640, 1280.
  const int lefts[3] = {middle ? width : 0, middle ? 2 * width : width, middle ? 0 : 2 * width};
  std::vector<Rect> monitors;
  for (int i = 0; i < 3; ++i) {
    windows_.push_back(::CreateWindowExA(0, "STATIC", "parade", WS_POPUP | WS_VISIBLE, lefts[i], 0,
                                         width, height, nullptr, nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr));
    targets_.push_back(std::make_unique<GdiFrameTarget>(windows_.back(), width, height));
    valid_ = valid_ && windows_.back() && targets_.back()->Valid();
    auto view = std::make_unique<MonitorView>();
    view->target = targets_.back().get();
    view->monitorIndex = i;
    view->Resize(width, height);
    parade.views.push_back(view.get());
    views_.push_back(std::move(view));
    monitors.push_back({lefts[i], 0, lefts[i] + width, height});
  }
  BuildLanes(parade.stage, monitors);
  valid_ = valid_ && parade.stage.laneCount == 3;
}

ThreeGdiViews::~ThreeGdiViews() {
  // Each target was made on one of these windows, so the targets go while the windows still exist.
  targets_.clear();
  for (HWND window : windows_)
    if (window) ::DestroyWindow(window);
}

}  // namespace quill::test
