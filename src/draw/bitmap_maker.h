#pragma once
// Decoded figure images in portable form, and the platform's maker that turns them into the
// drawing objects a surface can copy (DIB sections and one-bit bitmaps under Windows).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "body/body.h"

namespace quill {

// Rows from the top, one 0x00BBGGRR word per pixel.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;
};

// Rows from the top, one byte per pixel: 1 where the picture is transparent.
struct MaskImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bits;
};

// Whether a picture of width x height (both positive) has exactly count pixels: what a maker
// checks before it copies them.
inline bool PixelCountMatches(int width, int height, std::size_t count) {
  return width > 0 && height > 0 &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) == count;
}

class BitmapMaker {
 public:
  virtual ~BitmapMaker() = default;
  // Both return null when the platform cannot make the object.
  virtual std::unique_ptr<DrawingObject> MakeImage(const PixelImage& image) = 0;
  virtual std::unique_ptr<DrawingObject> MakeMask(const MaskImage& mask) = 0;
};

}  // namespace quill
