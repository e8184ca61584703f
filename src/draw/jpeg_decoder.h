#pragma once
// The platform's JPEG decoder, behind one rule that holds on every platform: only a colour
// JPEG (three components in its own frame header, whatever a decoder would hand back for
// a grey one) within the image limits becomes a picture.

#include <cstdint>
#include <memory>
#include <span>

#include "draw/bitmap_maker.h"
#include "draw/jpeg_frame.h"

namespace quill {

class JpegDecoder {
 public:
  virtual ~JpegDecoder() = default;

  // The file's 24-bit picture, rows from the top. False, with `image` left empty, for a
  // grey or CMYK JPEG, a size beyond the limits, a truncated or corrupt file.
  bool Decode(std::span<const std::uint8_t> bytes, PixelImage& image);

 private:
  // Decodes a file whose frame header Decode has checked; the picture must have the frame's
  // size.
  virtual bool DecodeColour(std::span<const std::uint8_t> bytes, const JpegFrame& frame,
                            PixelImage& image) = 0;
};

// Decodes no JPEG at all: for the hosts of a parade of built-in figures alone (tests,
// timings), which hold no JPEG image.
class NoJpegDecoder final : public JpegDecoder {
  bool DecodeColour(std::span<const std::uint8_t>, const JpegFrame&, PixelImage&) override {
    return false;
  }
};

// The decoder of the platform this program is built for; defined by the platform layer
// (src/native or src/win32), not by the core.
std::unique_ptr<JpegDecoder> MakePlatformJpegDecoder();

}  // namespace quill
