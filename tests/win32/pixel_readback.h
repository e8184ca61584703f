#pragma once
// Pixels read back from a window's client area or from a bitmap, for the tests that check
// what a control paints.

#include "win32/windows_api.h"

#include <utility>
#include <vector>

namespace quill::test {

class Pixels {
 public:
  Pixels(int width, int height, std::vector<COLORREF> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0x00BBGGRR, as GetPixel answers.
  COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }
  int Count(COLORREF colour) const { return CountIn({0, 0, width_, height_}, colour); }
  int CountIn(const RECT& area, COLORREF colour) const;

 private:
  int width_;
  int height_;
  std::vector<COLORREF> pixels_;
};

// The client area as it shows now; paint the window first.
Pixels WindowPixels(HWND window);
// The whole bitmap.
Pixels BitmapPixels(HBITMAP bitmap);

// Paints the window now, erasing first, as a WM_PAINT of the system would.
void PaintNow(HWND window);

}  // namespace quill::test
