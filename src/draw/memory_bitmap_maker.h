#pragma once
// Figure images kept as plain pixels in memory: the maker of the native build (the tool) and
// of the tests, where the decoded pictures are looked at rather than drawn by GDI.

#include "draw/bitmap_maker.h"

namespace quill {

class MemoryImage : public DrawingObject {
 public:
  explicit MemoryImage(PixelImage pixels) : pixels(std::move(pixels)) {}
  const PixelImage pixels;
};

class MemoryMask : public DrawingObject {
 public:
  explicit MemoryMask(MaskImage mask) : mask(std::move(mask)) {}
  const MaskImage mask;
};

class MemoryBitmapMaker : public BitmapMaker {
 public:
  // Null when the size does not match the pixels, as a platform maker would refuse it.
  std::unique_ptr<DrawingObject> MakeImage(const PixelImage& image) override;
  std::unique_ptr<DrawingObject> MakeMask(const MaskImage& mask) override;
};

}  // namespace quill
