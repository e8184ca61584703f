#pragma once
// A saver window's view: the parade's view of its monitor, hosted by the window, which holds
// the back buffer the parade draws into and does for the hooks what only a window can (size,
// timer, capture registration).

#include "win32/windows_api.h"

#include <memory>
#include <string>

#include "performance/parade_hooks.h"
#include "win32/gdi_frame_target.h"

namespace quill {

struct CaptureState;

constexpr UINT_PTR kFrameTimerId = 1;

class WindowView final : public MonitorView, private ViewServices {
 public:
  // saverKey: where the saver's own values are (SaverKey), for "ListenTo"; it outlives the view.
  // It listens through `capture`; not at all with none.
  WindowView(HWND window, const std::string& saverKey, CaptureState* capture)
      : hwnd_(window), saverKey_(saverKey), capture_(capture) {}
  HWND Window() const { return hwnd_; }
  // Copies the last frame drawn into a paint DC; nothing before there is a back buffer.
  void Paint(HDC dc);
  GdiFrameTarget* Target() { return target_.get(); }

 private:
  friend WindowView* OpenWindowView(Parade& parade, HWND window, int monitorIndex,
                                    const std::string& saverKey, CaptureState* capture);
  friend void CloseWindowView(Parade& parade, WindowView* view);

  void ClientSize(int& width, int& height) override;
  FrameTarget* CreateBackBuffer(int width, int height) override;
  void DeleteBackBuffer() override;
  bool OpenCapture(MusicValues& music, MusicState& analysis) override;
  void CloseCapture() override;
  void StartFrameTimer() override;
  void StopFrameTimer() override;

  HWND hwnd_;
  const std::string& saverKey_;
  CaptureState* capture_;
  std::unique_ptr<GdiFrameTarget> target_;
};

// Makes and starts the view of a window on its WM_CREATE, listening through `capture` (or not
// at all with none); null when memory is short.
WindowView* OpenWindowView(Parade& parade, HWND window, int monitorIndex,
                           const std::string& saverKey, CaptureState* capture);
// Stops the view and frees it; nothing for null.
void CloseWindowView(Parade& parade, WindowView* view);
// The window of a view that OpenWindowView made.
HWND WindowOf(const MonitorView& view);

}  // namespace quill
