// Shapes and bitmaps with any coordinates, pens and world transforms drawn through the Cairo
// surface onto a small picture inside a guarded buffer: no write outside the picture, no
// out-of-range access, and no work beyond the picture's pixels (a slow input is a timeout).
//
// The input: two bytes for the picture's width and height (1 to 32 each), then shapes, each a
// byte naming it and its coordinates as 4-byte little-endian ints (any value, INT_MIN to
// INT_MAX); a polygon's byte after its name is its number of points (below 24), with the top bit
// for the winding rule.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/cairo_bitmap_maker.h"
#include "draw/cairo_surface.h"

namespace {

constexpr std::uint32_t kGuard = 0xA5A5A5A5;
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
  float Float() {
    const std::uint32_t bits = static_cast<std::uint32_t>(Int());
    float result;
    std::memcpy(&result, &bits, sizeof result);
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

// Draws with a pen of the width given (or none) and the brush selected, then puts both back.
template <typename Draw>
void WithPen(quill::DrawingSurface& surface, int width, bool filled, Draw draw) {
  const quill::SurfaceObject pen = width < 0
                                       ? surface.CreateNullPen()
                                       : surface.CreatePen(width, quill::MakeColour(255, 128, 0));
  const quill::SurfaceObject brush = surface.CreateSolidBrush(quill::MakeColour(0, 200, 255));
  const quill::SurfaceObject oldPen = surface.SelectObject(pen);
  const quill::SurfaceObject oldBrush = surface.SelectObject(
      filled ? brush : surface.GetStockObject(quill::StockObject::hollowBrush));
  draw();
  surface.SelectObject(oldPen);
  surface.SelectObject(oldBrush);
  surface.DeleteObject(pen);
  surface.DeleteObject(brush);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const int width = 1 + input.Byte() % 32;
  const int height = 1 + input.Byte() % 32;
  const int stride = width + 2 * kMargin;
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(stride) * (height + 2 * kMargin),
                                    kGuard);
  std::uint32_t* pixels = buffer.data() + kMargin * stride + kMargin;
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, width, height, stride * 4);
  quill::CairoBitmapMaker maker;
  const auto picture = maker.MakeImage(
      quill::PixelImage{3, 2, std::vector<quill::Colour>(6, quill::MakeColour(10, 200, 30))});
  const auto mask = maker.MakeMask(quill::MaskImage{3, 2, {1, 0, 1, 0, 1, 0}});
  {
    quill::CairoSurface surface(image);
    surface.SetAdvancedGraphicsMode();
    std::vector<quill::PixelPoint> points;
    // A bounded number of shapes, so that one input's time stays bounded too.
    for (int shape = 0; shape < 64 && !input.Empty(); ++shape) {
      switch (input.Byte() % 8) {
        case 0: {
          const int x1 = input.Int(), y1 = input.Int(), x2 = input.Int(), y2 = input.Int();
          WithPen(surface, 1, false, [&] { surface.Line(x1, y1, x2, y2); });
          break;
        }
        case 1: {
          const int x1 = input.Int(), y1 = input.Int(), x2 = input.Int(), y2 = input.Int();
          WithPen(surface, input.Int(), false, [&] { surface.Line(x1, y1, x2, y2); });
          break;
        }
        case 2: {
          const std::uint8_t byte = input.Byte();
          const int count = byte % 24;
          surface.SetPolyFillMode((byte & 0x80) != 0 ? quill::FillMode::winding
                                                     : quill::FillMode::alternate);
          points.clear();
          for (int i = 0; i < count; ++i) {
            const int x = input.Int();
            points.push_back(quill::PixelPoint{x, input.Int()});
          }
          const int pen = input.Int();
          WithPen(surface, pen, true, [&] { surface.Polygon(points.data(), count); });
          WithPen(surface, pen, false, [&] { surface.Polyline(points.data(), count); });
          break;
        }
        case 3: {
          const quill::Rect box = input.Box();
          WithPen(surface, -1, true, [&] { surface.Ellipse(box); });
          break;
        }
        case 4: {
          const quill::Rect box = input.Box();
          WithPen(surface, input.Int(), false, [&] { surface.Ellipse(box); });
          break;
        }
        case 5: {
          const quill::Rect box = input.Box();
          const int xs = input.Int(), ys = input.Int(), xe = input.Int(), ye = input.Int();
          WithPen(surface, input.Int(), false, [&] { surface.Arc(box, xs, ys, xe, ye); });
          break;
        }
        case 6: {
          // Under any world transform: a bitmap with its mask, and a fill.
          quill::WorldTransform t;
          t.m11 = input.Float();
          t.m12 = input.Float();
          t.m21 = input.Float();
          t.m22 = input.Float();
          t.dx = input.Float();
          t.dy = input.Float();
          surface.SetWorldTransform(t);
          const quill::Rect box = input.Box();
          if (picture && mask) {
            surface.StretchBitmap(*mask, box, quill::RasterOp::andSource);
            surface.StretchBitmap(*picture, box, quill::RasterOp::orSource);
          }
          WithPen(surface, 3, true, [&] { surface.Ellipse(box); });
          surface.FillRect(box, surface.GetStockObject(quill::StockObject::blackBrush));
          surface.SetWorldTransform(quill::WorldTransform{});
          break;
        }
        default:
          surface.FillRect(input.Box(), surface.GetStockObject(quill::StockObject::blackBrush));
          break;
      }
      surface.Flush();
      for (int y = -kMargin; y < height + kMargin; ++y)
        for (int x = -kMargin; x < stride - kMargin; ++x) {
          const bool inside = x >= 0 && y >= 0 && x < width && y < height;
          if (!inside && pixels[y * stride + x] != kGuard) __builtin_trap();
        }
    }
    if (surface.LiveObjects() != 0 || surface.FailedDeletes() != 0) __builtin_trap();
  }
  cairo_surface_destroy(image);
  return 0;
}
