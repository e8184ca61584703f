#pragma once
// An off-screen picture: a memory DC with a top-down W x H DIB section of 32 bits a pixel
// (blue, green, red, unused) selected, whose pixels can be read and written directly.

#include "win32/windows_api.h"

#include <cstdint>

#include "body/body.h"

namespace quill {

class BackBuffer {
 public:
  // Valid() is false when GDI refuses the size.
  BackBuffer(int width, int height);
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  bool Valid() const { return bitmap_ != nullptr; }
  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes from one row to the next; rows are DWORD-aligned.
  int Stride() const { return stride_; }
  std::uint8_t* Row(int y) { return bits_ + static_cast<std::size_t>(y) * stride_; }
  // 0x00BBGGRR, after GDI has finished what it was drawing; x and y must lie inside.
  Colour Pixel(int x, int y) const;
  // The same as the bits hold it now, without waiting for GDI: for reading many pixels
  // after one GdiFlush.
  Colour StoredPixel(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  std::uint8_t* bits_ = nullptr;
};

}  // namespace quill
