#include "raster/span_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "raster/sample_spans.h"

namespace quill {

void FillSpan(PixelCanvas& canvas, int y, int xFirst, int xLast, std::uint32_t pixel) {
  if (!raster::Drawable(canvas) || y < 0 || y >= canvas.height) return;
  const int first = std::max(xFirst, 0);
  const int last = std::min(xLast, canvas.width - 1);
  if (first > last) return;
  std::uint32_t* const run = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.stride + first;
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;
  // The C library's memset and memcpy move many bytes a step; a loop of 32-bit stores, as
  // the compiler leaves fill_n, takes several times as long over the spans a frame clears.
  if (pixel == (pixel & 0xFF) * 0x01010101u) {
    std::memset(run, static_cast<int>(pixel & 0xFF), count * sizeof(std::uint32_t));
    return;
  }
  constexpr std::size_t kSeed = 16;
  std::size_t done = std::min(count, kSeed);
  std::fill_n(run, done, pixel);
  while (done < count) {
    const std::size_t more = std::min(done, count - done);
    std::memcpy(run + done, run, more * sizeof(std::uint32_t));
    done += more;
  }
}

void FillCanvasRect(PixelCanvas& canvas, const Rect& rect, std::uint32_t pixel) {
  if (!raster::Drawable(canvas)) return;
  // Cut before subtracting one, so that right or bottom at INT_MIN cannot wrap.
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.bottom, canvas.height);
  const int left = std::max(rect.left, 0);
  const int right = std::min(rect.right, canvas.width);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) FillSpan(canvas, y, left, right - 1, pixel);
}

namespace raster {
namespace {

// ceil(p) and floor(p) cut to [low, high], NaN giving low. Cutting first lets a plain
// conversion to int do the rounding, far cheaper than the library's ceil and floor.
int CeilCut(double p, int low, int high) {
  if (!(p > low)) return low;
  if (p >= high) return high;
  const int whole = static_cast<int>(p);  // toward zero
  return whole < p ? whole + 1 : whole;
}

int FloorCut(double p, int low, int high) {
  if (!(p > low)) return low;
  if (p >= high) return high;
  const int whole = static_cast<int>(p);
  return whole > p ? whole - 1 : whole;
}

}  // namespace

PixelRange SampledPixels(double low, double high, int size) {
  if (!(low <= high)) return PixelRange{};
  return PixelRange{CeilCut(low - kSampleOffset, -1, size),
                    FloorCut(high - kSampleOffset, -1, size)};
}

PixelRange SampledRows(const PixelCanvas& canvas, double top, double bottom) {
  PixelRange rows = SampledPixels(top, bottom, canvas.height);
  rows.first = std::max(rows.first, 0);
  rows.last = std::min(rows.last, canvas.height - 1);
  return rows;
}

void FillSampledInterval(PixelCanvas& canvas, int y, double left, double right,
                         std::uint32_t pixel) {
  const PixelRange span = SampledPixels(left, right, canvas.width);
  if (!span.Empty()) FillSpan(canvas, y, span.first, span.last, pixel);
}

}  // namespace raster
}  // namespace quill
