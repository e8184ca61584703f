#include "draw/jpeg_frame.h"

namespace quill {

namespace {

constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kTemporary = 0x01;

bool IsRestart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// C0 to CF are frame headers, except the Huffman tables (C4), the reserved C8 and the
// arithmetic conditioning (CC).
bool IsFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (bytes[at] << 8) | bytes[at + 1];
}

// The position of the marker that ends the entropy-coded data starting at `at`: stuffed
// zero bytes and restart markers belong to the data. bytes.size() when there is none.
std::size_t SkipScanData(std::span<const std::uint8_t> bytes, std::size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    if (bytes[at] != 0xFF) continue;
    const std::uint8_t next = bytes[at + 1];
    if (next != 0x00 && next != 0xFF && !IsRestart(next)) return at;
  }
  return bytes.size();
}

}  // namespace

bool ReadJpegFrame(std::span<const std::uint8_t> bytes, JpegFrame& frame) {
  frame = JpegFrame{};
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != kStartOfImage) return false;
  bool haveFrame = false;
  std::size_t at = 2;
  for (;;) {
    // Any number of 0xFF fill bytes may come before a marker.
    if (at >= bytes.size() || bytes[at] != 0xFF) return false;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at >= bytes.size()) return false;
    const std::uint8_t marker = bytes[at++];
    if (marker == kEndOfImage) return haveFrame;
    if (IsRestart(marker) || marker == kTemporary) continue;
    if (marker == 0x00 || at + 2 > bytes.size()) return false;
    const std::size_t length = Read16(bytes, at);
    if (length < 2 || length > bytes.size() - at) return false;
    if (IsFrameHeader(marker)) {
      // Precision, height, width, component count.
      if (haveFrame || length < 8) return false;
      frame.height = static_cast<int>(Read16(bytes, at + 3));
      frame.width = static_cast<int>(Read16(bytes, at + 5));
      frame.components = bytes[at + 7];
      haveFrame = true;
    }
    at += length;
    if (marker == kStartOfScan) {
      if (!haveFrame) return false;
      at = SkipScanData(bytes, at);
    }
  }
}

}  // namespace quill
