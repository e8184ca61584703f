#pragma once
// The saver hooks as a saver window calls them: its view carries the window and the back
// buffer the parade draws into, and does for the hooks what only a window can (size, timer,
// capture registration).

#include "win32/windows_api.h"

#include <memory>

#include "performance/saver_hooks.h"
#include "win32/window_view_target.h"

namespace quill {

constexpr UINT_PTR kFrameTimerId = 1;

class WindowSaverView final : public SaverView, private ViewWindow {
 public:
  HWND Window() const { return hwnd_; }
  // Copies the last frame drawn into a paint DC; nothing before there is a back buffer.
  void Paint(HDC dc);
  WindowViewTarget* Target() { return target_.get(); }

 private:
  friend void StartView(Parade& parade, SaverView& view, HWND window, int monitorIndex);
  friend void StopView(Parade& parade, SaverView* view);

  void ClientSize(int& width, int& height) override;
  ViewTarget* CreateBackBuffer(int width, int height) override;
  void DeleteBackBuffer() override;
  bool OpenCapture(MusicValues& music, MusicState& analysis) override;
  void CloseCapture() override;
  void StartFrameTimer() override;
  void StopFrameTimer() override;

  HWND hwnd_ = nullptr;
  std::unique_ptr<WindowViewTarget> target_;
};

// The view a saver window allocates on WM_CREATE; null when memory is short.
SaverView* NewSaverView();
// The window's view: the window and monitor index are stored, then the portable start runs.
void StartView(Parade& parade, SaverView& view, HWND window, int monitorIndex);
void PaintView(HDC dc, SaverView& view);
// Stops the view and frees it.
void StopView(Parade& parade, SaverView* view);
// The window a view of NewSaverView belongs to.
HWND ViewWindowHandle(const SaverView& view);

}  // namespace quill
