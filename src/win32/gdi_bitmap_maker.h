#pragma once
// Figure images as GDI bitmaps: a 32-bit top-down DIB section for the picture and a one-bit
// DIB section for its mask (palette black for a clear bit, white for a set one, so a mask
// drawn with AND keeps the destination where the picture is transparent).

#include "win32/windows_api.h"

#include "draw/bitmap_maker.h"

namespace quill {

class GdiBitmap : public DrawingObject {
 public:
  GdiBitmap(HBITMAP bitmap, int width, int height, int bitsPerPixel)
      : bitmap(bitmap), width(width), height(height), bitsPerPixel(bitsPerPixel) {}
  ~GdiBitmap() override;
  GdiBitmap(const GdiBitmap&) = delete;
  GdiBitmap& operator=(const GdiBitmap&) = delete;

  const HBITMAP bitmap;
  const int width;
  const int height;
  const int bitsPerPixel;
};

class GdiBitmapMaker : public BitmapMaker {
 public:
  // Null when the image's size does not match its pixels or GDI cannot make the bitmap.
  std::unique_ptr<DrawingObject> MakeImage(const PixelImage& image) override;
  std::unique_ptr<DrawingObject> MakeMask(const MaskImage& mask) override;
};

}  // namespace quill
