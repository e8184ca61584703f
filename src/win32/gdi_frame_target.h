#pragma once
// A saver view's target under Windows: a back buffer the size of the window, kept with its
// memory DC and drawing surfaces for the view's whole life, copied to the window with one
// BitBlt per frame. Without a window (the headless parade) nothing is copied.

#include "win32/windows_api.h"

#include "performance/monitor_view.h"
#include "win32/back_buffer.h"
#include "win32/back_buffer_surface.h"

namespace quill {

class GdiFrameTarget final : public FrameTarget {
 public:
  GdiFrameTarget(HWND window, int width, int height);
  GdiFrameTarget(const GdiFrameTarget&) = delete;
  GdiFrameTarget& operator=(const GdiFrameTarget&) = delete;

  bool Valid() const { return buffer_.Valid(); }
  BackBuffer& Buffer() { return buffer_; }
  BackBufferSurface& Drawing() { return surface_; }

  DrawingSurface& Surface() override { return surface_.Surface(); }
  void Present(const DrawnAreas& areas) override;
  // Copies the back buffer into a paint DC, for WM_PAINT.
  void PaintInto(HDC dc);

 private:
  HWND window_;
  BackBuffer buffer_;
  BackBufferSurface surface_;
};

}  // namespace quill
