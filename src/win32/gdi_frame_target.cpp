/*
 * Keeps the picture in a back buffer and copies it out at unchanged coordinates: Present blits
 * each drawn area, PaintInto the whole buffer.
 */
#include "win32/gdi_frame_target.h"

namespace quill {

// buffer_ is declared before surface_, which uses its DC, so it is built first and destroyed last.
GdiFrameTarget::GdiFrameTarget(HWND window, int width, int height)
    : window_(window), buffer_(width, height), surface_(buffer_) {}

void GdiFrameTarget::Present(const DrawnAreas& areas) {
  if (!window_ || !buffer_.Valid() || areas.Empty()) return;
  HDC dc = ::GetDC(window_);
  if (!dc) return;
  for (const Rect& area : areas)
    ::BitBlt(dc, area.left, area.top, area.Width(), area.Height(), buffer_.Dc(), area.left,
             area.top, SRCCOPY);
  ::ReleaseDC(window_, dc);
}

void GdiFrameTarget::PaintInto(HDC dc) {
  ::BitBlt(dc, 0, 0, buffer_.Width(), buffer_.Height(), buffer_.Dc(), 0, 0, SRCCOPY);
}

}  // namespace quill
