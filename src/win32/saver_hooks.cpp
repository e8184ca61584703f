/*
 * Ties the portable saver hooks to a real window. The overloads that take an HWND or a view
 * pointer cast the view back to WindowSaverView, then call the portable overloads with the same
 * object as both view and ViewWindow. The casts are unchecked, so each view must come from
 * NewSaverView.
 */
#include "win32/saver_hooks.h"

#include <new>

#include "win32/audio_capture.h"

namespace quill {

void WindowSaverView::Paint(HDC dc) {
  if (target_) target_->PaintInto(dc);
}

void WindowSaverView::ClientSize(int& width, int& height) {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  width = client.right - client.left;
  height = client.bottom - client.top;
}

ViewTarget* WindowSaverView::CreateBackBuffer(int width, int height) {
  target_ = std::make_unique<WindowViewTarget>(hwnd_, width, height);
  // An invalid target is dropped at once, so the caller gets null and Paint draws nothing.
  if (!target_->Valid()) target_.reset();
  return target_.get();
}

void WindowSaverView::DeleteBackBuffer() { target_.reset(); }

bool WindowSaverView::OpenCapture(MusicValues& music, MusicState& analysis) {
  quill::OpenCapture(hwnd_, music, analysis);
  return gCapture.device != nullptr;
}

void WindowSaverView::CloseCapture() { quill::CloseCapture(hwnd_); }

void WindowSaverView::StartFrameTimer() {
  ::SetTimer(hwnd_, kFrameTimerId, kFrameTimerMs, nullptr);
}

void WindowSaverView::StopFrameTimer() { ::KillTimer(hwnd_, kFrameTimerId); }

SaverView* NewSaverView() { return new (std::nothrow) WindowSaverView; }

void StartView(Parade& parade, SaverView& view, HWND window, int monitorIndex) {
  WindowSaverView& hosted = static_cast<WindowSaverView&>(view);
  // Set before the portable start, because the ViewWindow overrides work on hwnd_.
  hosted.hwnd_ = window;
  StartView(parade, view, static_cast<ViewWindow&>(hosted), monitorIndex);
}

void PaintView(HDC dc, SaverView& view) { static_cast<WindowSaverView&>(view).Paint(dc); }

void StopView(Parade& parade, SaverView* view) {
  if (!view) return;
  WindowSaverView* hosted = static_cast<WindowSaverView*>(view);
  // ViewWindow is a private base, so this cast compiles only in a friend. The view is deleted
  // after the portable stop is done with it.
  StopView(parade, *view, static_cast<ViewWindow&>(*hosted));
  delete hosted;
}

HWND ViewWindowHandle(const SaverView& view) {
  return static_cast<const WindowSaverView&>(view).Window();
}

}  // namespace quill
