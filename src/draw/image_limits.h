#pragma once
// The largest figure image we decode. Images come from strangers, and a header may claim any
// size: anything beyond these limits is refused before a byte of it is allocated.

#include <cstdint>

namespace quill {

inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = 4096 * 4096;

constexpr bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

}  // namespace quill
