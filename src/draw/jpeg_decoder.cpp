/*
 * Runs the platform's DecodeColour only after the file's own header has passed, then holds the
 * result to that header's size, so a caller gets either a full picture or an empty one.
 */
#include "draw/jpeg_decoder.h"

#include "draw/image_limits.h"

namespace quill {

bool JpegDecoder::Decode(std::span<const std::uint8_t> bytes, PixelImage& image) {
  image = PixelImage{};
  JpegFrame frame;
  if (!ReadJpegFrame(bytes, frame) || frame.components != 3 ||
      !ImageSizeAllowed(frame.width, frame.height))
    return false;
  const bool decoded = DecodeColour(bytes, frame, image) && image.width == frame.width &&
                       image.height == frame.height &&
                       image.pixels.size() == static_cast<std::size_t>(frame.width) * frame.height;
  if (!decoded) image = PixelImage{};
  return decoded;
}

}  // namespace quill
