/*
 * Makes the memory DC first and then the DIB section selected into it, whose pixels are read by
 * address. A step that fails ends the constructor with the later members still zero or null, so
 * the destructor tests each handle, and puts the original bitmap back before deleting its own.
 */
#include "win32/back_buffer.h"

#include "win32/dib_format.h"

namespace quill {
namespace {

constexpr int kBitsPerPixel = 32;

}  // namespace

BackBuffer::BackBuffer(int width, int height) {
  if (width <= 0 || height <= 0) return;
  dc_ = ::CreateCompatibleDC(nullptr);
  if (!dc_) return;
  BITMAPINFO info{};
  info.bmiHeader = TopDownDibHeader(width, height, kBitsPerPixel);
  void* bits = nullptr;
  bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return;
  original_ = ::SelectObject(dc_, bitmap_);
  bits_ = static_cast<std::uint8_t*>(bits);
  width_ = width;
  height_ = height;
  stride_ = width * (kBitsPerPixel / 8);
}

BackBuffer::~BackBuffer() {
  if (bitmap_) {
    ::SelectObject(dc_, original_);
    ::DeleteObject(bitmap_);
  }
  if (dc_) ::DeleteDC(dc_);
}

Colour BackBuffer::Pixel(int x, int y) const {
  ::GdiFlush();
  return StoredPixel(x, y);
}

Colour BackBuffer::StoredPixel(int x, int y) const {
  // With a width of 100 the stride is 400, so pixel (3, 2) starts at byte 812.
  const std::uint8_t* p = bits_ + static_cast<std::size_t>(y) * stride_ +
                          static_cast<std::size_t>(x) * (kBitsPerPixel / 8);
  return MakeColour(p[2], p[1], p[0]);
}

}  // namespace quill
