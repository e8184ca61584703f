#include "raster/lines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "raster/sample_spans.h"

namespace quill {
namespace {

// A thin line seen along its longer axis (major) and its shorter one (minor). Step i of
// `steps` sits at major0 + majorSign * i and at minor0 plus the step's share of the minor
// distance, i * rise / steps, rounded to the nearest pixel with halves going to the smaller
// coordinate (the pixel whose sample point, offset toward larger coordinates, is the nearer).
// The share is held as quotient and remainder of unsigned 64-bit numbers: i and rise are
// below 2^32, so i * rise fits, and nothing needs a wider type on a 32-bit build.
struct LineAxes {
  std::int64_t major0 = 0;
  std::int64_t minor0 = 0;
  std::uint64_t steps = 0;  // > 0
  std::uint64_t rise = 0;   // <= steps
  int majorSign = 1;
  int minorSign = 1;
  int majorSize = 0;  // the canvas along each axis
  int minorSize = 0;
};

struct Share {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

Share ShareAt(const LineAxes& line, std::uint64_t i) {
  const std::uint64_t n = i * line.rise;
  return Share{n / line.steps, n % line.steps};
}

std::int64_t MinorOf(const LineAxes& line, const Share& share) {
  const std::uint64_t twice = 2 * share.remainder;
  if (line.minorSign > 0)
    return line.minor0 + static_cast<std::int64_t>(share.quotient + (twice > line.steps));
  return line.minor0 - static_cast<std::int64_t>(share.quotient + (twice >= line.steps));
}

std::int64_t MinorAt(const LineAxes& line, std::int64_t i) {
  return MinorOf(line, ShareAt(line, static_cast<std::uint64_t>(i)));
}

// The smallest i in [low, high] for which the monotone test (false, then true) holds, or
// high + 1 when it never does.
template <typename Test>
std::int64_t FirstWhere(std::int64_t low, std::int64_t high, Test test) {
  std::int64_t end = high + 1;
  while (low < end) {
    const std::int64_t middle = low + (end - low) / 2;
    if (test(middle))
      end = middle;
    else
      low = middle + 1;
  }
  return low;
}

// Walks the steps of the line that land inside the canvas: first the steps whose major
// coordinate is inside, then, the minor coordinate being monotone in the step, those of them
// whose minor coordinate is too, found by bisection; only those are visited.
template <typename Plot>
void WalkVisibleSteps(const LineAxes& line, Plot plot) {
  const std::int64_t lastStep = static_cast<std::int64_t>(line.steps) - 1;
  std::int64_t low = 0;
  std::int64_t high = lastStep;
  if (line.majorSign > 0) {
    low = std::max(low, -line.major0);
    high = std::min(high, line.majorSize - 1 - line.major0);
  } else {
    low = std::max(low, line.major0 - (line.majorSize - 1));
    high = std::min(high, line.major0);
  }
  if (low > high) return;
  const std::int64_t minorLast = line.minorSize - 1;
  std::int64_t first = low;
  std::int64_t last = high;
  const auto inside = [&](std::int64_t minor) { return minor >= 0 && minor <= minorLast; };
  if (inside(MinorAt(line, low)) && inside(MinorAt(line, high))) {
    // Both ends of the visible run are inside, so is all between: no bisection needed (the
    // usual case, a line wholly on the canvas).
  } else if (line.minorSign > 0) {
    first = FirstWhere(low, high, [&](std::int64_t i) { return MinorAt(line, i) >= 0; });
    last = FirstWhere(low, high, [&](std::int64_t i) { return MinorAt(line, i) > minorLast; }) - 1;
  } else {
    first = FirstWhere(low, high, [&](std::int64_t i) { return MinorAt(line, i) <= minorLast; });
    last = FirstWhere(low, high, [&](std::int64_t i) { return MinorAt(line, i) < 0; }) - 1;
  }
  if (first > last) return;
  // From the first visible step on, the share grows by rise / steps a step: exactly the
  // numbers ShareAt gives, without a division each step.
  Share share = ShareAt(line, static_cast<std::uint64_t>(first));
  std::int64_t major = line.major0 + line.majorSign * first;
  for (std::int64_t i = first; i <= last; ++i) {
    plot(major, MinorOf(line, share));
    major += line.majorSign;
    share.remainder += line.rise;
    if (share.remainder >= line.steps) {
      share.remainder -= line.steps;
      ++share.quotient;
    }
  }
}

}  // namespace

void DrawThinLine(PixelCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  if (!raster::Drawable(canvas)) return;
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  LineAxes line;
  const std::int64_t dMajor = xMajor ? dx : dy;
  const std::int64_t dMinor = xMajor ? dy : dx;
  line.major0 = xMajor ? x1 : y1;
  line.minor0 = xMajor ? y1 : x1;
  line.steps = static_cast<std::uint64_t>(std::llabs(dMajor));
  line.rise = static_cast<std::uint64_t>(std::llabs(dMinor));
  line.majorSign = dMajor < 0 ? -1 : 1;
  line.minorSign = dMinor < 0 ? -1 : 1;
  line.majorSize = xMajor ? canvas.width : canvas.height;
  line.minorSize = xMajor ? canvas.height : canvas.width;
  const auto set = [&](std::int64_t x, std::int64_t y) {
    // The walk keeps to the canvas; the check costs little and keeps memory safe regardless.
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    canvas.pixels[static_cast<std::ptrdiff_t>(y) * canvas.stride + x] = pixel;
  };
  if (xMajor)
    WalkVisibleSteps(line, [&](std::int64_t major, std::int64_t minor) { set(major, minor); });
  else
    WalkVisibleSteps(line, [&](std::int64_t major, std::int64_t minor) { set(minor, major); });
}

namespace raster {
namespace {

// The x where a * x lies in [low, high], intersected into [left, right]: a constraint of the
// band along a segment on one scan line. inverse is 1 / a, worked out once a line.
void Constrain(double a, double inverse, double low, double high, double& left, double& right) {
  if (a > 0) {
    left = std::max(left, low * inverse);
    right = std::min(right, high * inverse);
  } else if (a < 0) {
    left = std::max(left, high * inverse);
    right = std::min(right, low * inverse);
  } else if (low > 0 || high < 0) {
    left = std::numeric_limits<double>::infinity();
  }
}

// Widens [left, right] to hold the slice of the disc of radius r about (cx, cy) at height y.
void AddDiscSlice(double cx, double cy, double r, double y, double& left, double& right) {
  const double dy = y - cy;
  const double square = r * r - dy * dy;
  if (!(square >= 0)) return;
  const double half = std::sqrt(square);
  left = std::min(left, cx - half);
  right = std::max(right, cx + half);
}

}  // namespace

void FillCapsule(PixelCanvas& canvas, double ax, double ay, double bx, double by, double radius,
                 std::uint32_t pixel) {
  if (!Drawable(canvas) || !(radius >= 0)) return;
  const PixelRange rows = SampledRows(canvas, std::min(ay, by) - radius, std::max(ay, by) + radius);
  const double dx = bx - ax;
  const double dy = by - ay;
  const double lengthSquared = dx * dx + dy * dy;
  const double reach = radius * std::sqrt(lengthSquared);
  const double inverseDx = dx != 0 ? 1 / dx : 0;
  const double inverseDy = dy != 0 ? 1 / dy : 0;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  for (int y = rows.first; y <= rows.last; ++y) {
    const double sy = y + kSampleOffset;
    // The capsule is convex, so its slice is one interval: the hull of the slices of its
    // end discs and of the band between them.
    double left = kNone;
    double right = -kNone;
    AddDiscSlice(ax, ay, radius, sy, left, right);
    AddDiscSlice(bx, by, radius, sy, left, right);
    if (lengthSquared > 0) {
      // With u = x - ax: 0 <= (u, sy - ay) . d <= |d|^2 along the segment, and
      // |(u, sy - ay) x d| <= radius |d| across it.
      const double v = sy - ay;
      double bandLeft = -kNone;
      double bandRight = kNone;
      Constrain(dx, inverseDx, -v * dy, lengthSquared - v * dy, bandLeft, bandRight);
      Constrain(dy, inverseDy, v * dx - reach, v * dx + reach, bandLeft, bandRight);
      if (bandLeft <= bandRight) {
        left = std::min(left, ax + bandLeft);
        right = std::max(right, ax + bandRight);
      }
    }
    FillSampledInterval(canvas, y, left, right, pixel);
  }
}

}  // namespace raster

void DrawWideLine(PixelCanvas& canvas, int x1, int y1, int x2, int y2, int width,
                  std::uint32_t pixel) {
  if (width < 2) {
    DrawThinLine(canvas, x1, y1, x2, y2, pixel);
    return;
  }
  raster::FillCapsule(canvas, x1, y1, x2, y2, width / 2.0, pixel);
}

}  // namespace quill
