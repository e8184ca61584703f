#pragma once
// What a window shows in its client area, read back through its device context, for the tests
// that check the pixels of a painted control.

#include "win32/windows_api.h"

#include <vector>

namespace quill::test {

class WindowPixels {
 public:
  // Reads the client area as it is now; paint the window first.
  explicit WindowPixels(HWND window);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0x00BBGGRR, as GetPixel answers.
  COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }
  int Count(COLORREF colour) const { return CountIn({0, 0, width_, height_}, colour); }
  int CountIn(const RECT& area, COLORREF colour) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// Paints the window now, erasing first, as a WM_PAINT of the system would.
void PaintNow(HWND window);

}  // namespace quill::test
