/*
 * Copies a window's client area once into an array of colours, so that counting reads memory and
 * not the window. The copy shows what was painted by then, so PaintNow comes first and a new
 * object is needed after each repaint.
 */
#include "window_pixels.h"

#include <cstdint>

namespace quill::test {

WindowPixels::WindowPixels(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  if (pixels_.empty()) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC windowDc = GetDC(window);
  HBITMAP copy = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(windowDc);
  HGDIOBJ before = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, width_, height_, windowDc, 0, 0, SRCCOPY);
  // GDI may batch drawing calls, so the copy has to be finished before the bitmap's memory is read
  // directly.
  GdiFlush();
  const auto* bgra = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const std::uint32_t p = bgra[i];
    // The bitmap keeps red in bits 16 to 23 and COLORREF keeps it in the low byte: 0x00FF0000
    // becomes 0x000000FF.
    pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  SelectObject(memory, before);
  DeleteDC(memory);
  DeleteObject(copy);
  ReleaseDC(window, windowDc);
}

// The right and bottom edges are exclusive. At checks no bounds, so the area has to lie inside the
// client area.
int WindowPixels::CountIn(const RECT& area, COLORREF colour) const {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour;
  return count;
}

void PaintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace quill::test
