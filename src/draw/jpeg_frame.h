#pragma once
// What a JPEG file says about itself, read from its markers without decoding it.

#include <cstdint>
#include <span>

namespace quill {

struct JpegFrame {
  int width = 0;
  int height = 0;
  int components = 0;  // 1 grey, 3 colour, 4 CMYK
};

// Walks the file's segments from the start-of-image marker: true when exactly one frame header
// comes before the first scan and the file runs whole to its end-of-image marker, so a
// truncated file is refused before any decoder sees it.
bool ReadJpegFrame(std::span<const std::uint8_t> bytes, JpegFrame& frame);

}  // namespace quill
