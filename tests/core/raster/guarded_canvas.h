#pragma once
// A canvas inside a larger buffer whose margin (and the slack at the end of each row) holds a
// guard value, so a test can tell whether a routine wrote anywhere outside the canvas.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "raster/pixel_canvas.h"

namespace quill::test {

inline constexpr std::uint32_t kGuard = 0xDEADBEEF;
inline constexpr std::uint32_t kInk = 0x00123456;

class GuardedCanvas {
 public:
  GuardedCanvas(int width, int height, int margin = 8)
      : stride_(width + 2 * margin + 3),
        buffer_(static_cast<std::size_t>(stride_) * (height + 2 * margin), kGuard) {
    canvas_.pixels = buffer_.data() + static_cast<std::size_t>(margin) * stride_ + margin;
    canvas_.width = width;
    canvas_.height = height;
    canvas_.stride = stride_;
    Clear();
  }

  PixelCanvas& canvas() { return canvas_; }
  int width() const { return canvas_.width; }
  int height() const { return canvas_.height; }

  void Clear() {
    for (int y = 0; y < canvas_.height; ++y)
      for (int x = 0; x < canvas_.width; ++x) At(x, y) = 0;
  }
  std::uint32_t& At(int x, int y) { return canvas_.pixels[y * stride_ + x]; }
  bool Set(int x, int y) { return At(x, y) != 0; }

  bool GuardsIntact() const {
    const std::uint32_t* inside = canvas_.pixels;
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
      const long offset = static_cast<long>(i) - (inside - buffer_.data());
      const long row = offset >= 0 ? offset / stride_ : -1;
      const long column = offset >= 0 ? offset % stride_ : -1;
      const bool inCanvas = offset >= 0 && row < canvas_.height && column < canvas_.width;
      if (!inCanvas && buffer_[i] != kGuard) return false;
    }
    return true;
  }

  // The pixels set, as one string of rows ('#' set, '.' not): readable when a case fails.
  std::string Picture() {
    std::string text;
    for (int y = 0; y < canvas_.height; ++y) {
      for (int x = 0; x < canvas_.width; ++x) text += Set(x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }

 private:
  int stride_;
  std::vector<std::uint32_t> buffer_;
  PixelCanvas canvas_;
};

// Seconds taken by draw().
template <typename Draw>
double SecondsFor(Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Far more than any of the hostile cases takes when its work is bounded by the canvas (well
// under a millisecond, sanitizers and Wine included), far less than a walk of 2^32 steps.
inline constexpr double kHostileSeconds = 0.5;

}  // namespace quill::test
