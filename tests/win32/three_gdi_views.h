#pragma once
// Three saver views drawn through GDI, each into its own window, laid out as three monitors in
// a row, and the parade's lanes built on them.

#include <memory>
#include <vector>

#include "performance/parade.h"
#include "win32/gdi_frame_target.h"

namespace quill::test {

enum class PrimaryMonitor { inTheMiddle, onTheLeft };

class ThreeGdiViews {
 public:
  ThreeGdiViews(Parade& parade, int width, int height, PrimaryMonitor primary);
  ~ThreeGdiViews();
  ThreeGdiViews(const ThreeGdiViews&) = delete;
  ThreeGdiViews& operator=(const ThreeGdiViews&) = delete;

  // Every window and back buffer made, and a lane on each view.
  bool Valid() const { return valid_; }
  HWND Window(int i) const { return windows_[i]; }
  const std::vector<std::unique_ptr<GdiFrameTarget>>& Targets() const { return targets_; }

 private:
  std::vector<HWND> windows_;
  std::vector<std::unique_ptr<GdiFrameTarget>> targets_;
  std::vector<std::unique_ptr<MonitorView>> views_;
  bool valid_ = true;
};

}  // namespace quill::test
