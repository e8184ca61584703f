// Shapes with any coordinates drawn onto a small canvas inside a guarded buffer: no write
// outside the canvas, no out-of-range access, and no work beyond the canvas's pixels.
//
// The input: two bytes for the canvas's width and height (1 to 32 each), then shapes, each a
// byte naming it and its coordinates as 4-byte little-endian ints (any value, INT_MIN to
// INT_MAX); a polygon's byte after its name is its number of points (below 24), with the top bit
// for the winding rule.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "geometry/pixel_geometry.h"
#include "raster/ellipses.h"
#include "raster/lines.h"
#include "raster/pixel_canvas.h"
#include "raster/polygon_fill.h"
#include "raster/span_fill.h"

namespace {

constexpr std::uint32_t kGuard = 0xA5A5A5A5;
constexpr std::uint32_t kInk = 0x00FF8000;
constexpr int kMargin = 4;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Int() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{Byte()} << (8 * i);
    int result;
    std::memcpy(&result, &value, sizeof result);
    return result;
  }
  quill::Rect Box() {
    quill::Rect box;
    box.left = Int();
    box.top = Int();
    box.right = Int();
    box.bottom = Int();
    return box;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const int width = 1 + input.Byte() % 32;
  const int height = 1 + input.Byte() % 32;
  const int stride = width + 2 * kMargin + 1;
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(stride) * (height + 2 * kMargin),
                                    kGuard);
  quill::PixelCanvas canvas;
  canvas.pixels = buffer.data() + kMargin * stride + kMargin;
  canvas.width = width;
  canvas.height = height;
  canvas.stride = stride;
  quill::PolygonFill polygons;
  std::vector<quill::PixelPoint> points;
  // A bounded number of shapes, so that one input's time stays bounded too.
  for (int shape = 0; shape < 64 && !input.Empty(); ++shape) {
    switch (input.Byte() % 8) {
      case 0: {
        const int x1 = input.Int(), y1 = input.Int(), x2 = input.Int(), y2 = input.Int();
        quill::DrawThinLine(canvas, x1, y1, x2, y2, kInk);
        break;
      }
      case 1: {
        const int x1 = input.Int(), y1 = input.Int(), x2 = input.Int(), y2 = input.Int();
        quill::DrawWideLine(canvas, x1, y1, x2, y2, input.Int(), kInk);
        break;
      }
      case 2: {
        const std::uint8_t byte = input.Byte();
        const int count = byte % 24;
        const bool winding = (byte & 0x80) != 0;
        points.clear();
        for (int i = 0; i < count; ++i) {
          const int x = input.Int();
          points.push_back(quill::PixelPoint{x, input.Int()});
        }
        polygons.Fill(canvas, points.data(), count, winding, kInk);
        break;
      }
      case 3:
        quill::FillEllipse(canvas, input.Box(), kInk);
        break;
      case 4: {
        const quill::Rect box = input.Box();
        quill::DrawEllipseOutline(canvas, box, input.Int(), kInk);
        break;
      }
      case 5: {
        const quill::Rect box = input.Box();
        const int xs = input.Int(), ys = input.Int(), xe = input.Int(), ye = input.Int();
        quill::DrawArc(canvas, box, xs, ys, xe, ye, input.Int(), kInk);
        break;
      }
      case 6: {
        const int y = input.Int(), first = input.Int();
        quill::FillSpan(canvas, y, first, input.Int(), kInk);
        break;
      }
      default:
        quill::FillCanvasRect(canvas, input.Box(), kInk);
        break;
    }
    for (int y = -kMargin; y < height + kMargin; ++y)
      for (int x = -kMargin; x < stride - kMargin; ++x) {
        const std::uint32_t value = canvas.pixels[y * stride + x];
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        if (inside ? value != kGuard && value != kInk : value != kGuard) __builtin_trap();
      }
  }
  return 0;
}
