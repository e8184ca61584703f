#pragma once
// A saver window's view: the parade's view of its monitor, hosted by the window, which holds
// the back buffer the parade draws into and does for the hooks what only a window can (size,
// timer, capture registration).

#include "win32/windows_api.h"

#include <memory>

#include "performance/parade_hooks.h"
#include "win32/gdi_frame_target.h"

namespace quill {

constexpr UINT_PTR kFrameTimerId = 1;

class WindowView final : public MonitorView, private ViewServices {
 public:
  explicit WindowView(HWND window) : hwnd_(window) {}
  HWND Window() const { return hwnd_; }
  // Copies the last frame drawn into a paint DC; nothing before there is a back buffer.
  void Paint(HDC dc);
  GdiFrameTarget* Target() { return target_.get(); }

 private:
  friend WindowView* OpenWindowView(Parade& parade, HWND window, int monitorIndex);
  friend void CloseWindowView(Parade& parade, WindowView* view);

  void ClientSize(int& width, int& height) override;
  FrameTarget* CreateBackBuffer(int width, int height) override;
  void DeleteBackBuffer() override;
  bool OpenCapture(MusicValues& music, MusicState& analysis) override;
  void CloseCapture() override;
  void StartFrameTimer() override;
  void StopFrameTimer() override;

  HWND hwnd_;
  std::unique_ptr<GdiFrameTarget> target_;
};

// Makes and starts the view of a window on its WM_CREATE; null when memory is short.
WindowView* OpenWindowView(Parade& parade, HWND window, int monitorIndex);
// Stops the view and frees it; nothing for null.
void CloseWindowView(Parade& parade, WindowView* view);
// The window of a view that OpenWindowView made.
HWND WindowOf(const MonitorView& view);

}  // namespace quill
