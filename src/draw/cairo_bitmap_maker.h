#pragma once
// Figure images as Cairo image surfaces: a picture as 24-bit colour, and a one-bit mask as two
// alpha planes, one opaque where its bits are set and one where they are clear, so every
// raster operation of the mask is a paint of black or white through one plane.

#include <cairo.h>

#include "draw/bitmap_maker.h"

namespace quill {

class CairoBitmap final : public DrawingObject {
 public:
  // A picture: mask planes null.
  CairoBitmap(cairo_surface_t* picture, int width, int height);
  // A mask.
  CairoBitmap(cairo_surface_t* setBits, cairo_surface_t* clearBits, int width, int height);
  ~CairoBitmap() override;
  CairoBitmap(const CairoBitmap&) = delete;
  CairoBitmap& operator=(const CairoBitmap&) = delete;

  bool IsMask() const { return picture == nullptr; }

  // Patterns over the surfaces, sampled at the nearest pixel as a stretched GDI copy is; made
  // once so that drawing a figure allocates nothing.
  cairo_pattern_t* const picture;
  cairo_pattern_t* const setBits;
  cairo_pattern_t* const clearBits;
  const int width;
  const int height;
};

class CairoBitmapMaker final : public BitmapMaker {
 public:
  // Null when the size does not match the pixels or Cairo cannot make a surface that large.
  std::unique_ptr<DrawingObject> MakeImage(const PixelImage& image) override;
  std::unique_ptr<DrawingObject> MakeMask(const MaskImage& mask) override;
};

}  // namespace quill
