/*
 * Reads windows and bitmaps back as COLORREF values for the tests to compare. Both readers hand a
 * device context to ReadBack, which copies it into a 32-bit DIB section and swaps red and blue.
 * WindowPixels does not paint, so a test calls PaintNow first to force the paint.
 */
#include "pixel_readback.h"

#include <cstdint>

#include "win32/dib_format.h"

namespace quill::test {

namespace {

// Copies `source` (width × height at its origin) into a 32-bit top-down DIB and reads it.
Pixels ReadBack(int width, int height, HDC source) {
  std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * height, 0);
  // A DIB section cannot be made without pixels.
  if (pixels.empty()) return Pixels(width, height, pixels);
  BITMAPINFO info{};
  info.bmiHeader = TopDownDibHeader(width, height, 32);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(source);
  HGDIOBJ before = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  // GDI may still hold the copy in its batch, and the bits are read directly, so it must be
  // finished first.
  GdiFlush();
  const auto* bgra = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = SwapRedAndBlue(bgra[i]);
  SelectObject(memory, before);
  DeleteDC(memory);
  DeleteObject(copy);
  return Pixels(width, height, std::move(pixels));
}

}  // namespace

int Pixels::CountIn(const RECT& area, COLORREF colour) const {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour;
  return count;
}

Pixels WindowPixels(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Pixels pixels = ReadBack(client.right, client.bottom, dc);
  ReleaseDC(window, dc);
  return pixels;
}

Pixels BitmapPixels(HBITMAP bitmap) {
  BITMAP size{};
  GetObjectA(bitmap, sizeof size, &size);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, bitmap);
  Pixels pixels = ReadBack(size.bmWidth, size.bmHeight, dc);
  // The caller keeps the bitmap, and could neither delete it nor select it elsewhere while it is
  // selected here.
  SelectObject(dc, before);
  DeleteDC(dc);
  return pixels;
}

void PaintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace quill::test
