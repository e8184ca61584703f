/*
 * Lets the parade drive one saver window: StartView and StopView are handed the view as
 * ViewServices, whose overrides act on the window's handle. Frames go into target_, and Paint
 * copies the last one out.
 */
#include "win32/window_view.h"

#include <new>

#include "host/host_settings.h"
#include "win32/audio_capture.h"

namespace quill {

void WindowView::Paint(HDC dc) {
  if (target_) target_->PaintInto(dc);
}

void WindowView::ClientSize(int& width, int& height) {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  width = client.right - client.left;
  height = client.bottom - client.top;
}

FrameTarget* WindowView::CreateBackBuffer(int width, int height) {
  // The new target is built before the assignment frees the old one, so both exist for a moment.
  target_ = std::make_unique<GdiFrameTarget>(hwnd_, width, height);
  if (!target_->Valid()) target_.reset();
  return target_.get();
}

void WindowView::DeleteBackBuffer() { target_.reset(); }

// The source is read when the window starts listening, as "TryAudio" is when it starts.
bool WindowView::OpenCapture(MusicValues& music, MusicState& analysis) {
  if (!capture_) return false;
  const std::uint32_t source = ReadSaverDword(saverKey_, kListenToValue, 0);
  // Without quill:: the name would find this member, which hides the free function.
  quill::OpenCapture(*capture_, hwnd_, music, analysis, CaptureSourceFromValue(source));
  return CaptureRecording(*capture_);
}

void WindowView::CloseCapture() {
  if (capture_) quill::CloseCapture(*capture_, hwnd_);
}

void WindowView::StartFrameTimer() { ::SetTimer(hwnd_, kFrameTimerId, kFrameTimerMs, nullptr); }

void WindowView::StopFrameTimer() { ::KillTimer(hwnd_, kFrameTimerId); }

WindowView* OpenWindowView(Parade& parade, HWND window, int monitorIndex,
                           const std::string& saverKey, CaptureState* capture) {
  WindowView* view = new (std::nothrow) WindowView(window, saverKey, capture);
  // ViewServices is a private base; the cast compiles because this function is a friend.
  if (view) StartView(parade, *view, static_cast<ViewServices&>(*view), monitorIndex);
  return view;
}

void CloseWindowView(Parade& parade, WindowView* view) {
  if (!view) return;
  // Must precede the delete, since StopView works through references to the view.
  StopView(parade, *view, static_cast<ViewServices&>(*view));
  delete view;
}

// The cast is unchecked: any other kind of MonitorView here is undefined behaviour.
HWND WindowOf(const MonitorView& view) { return static_cast<const WindowView&>(view).Window(); }

}  // namespace quill
