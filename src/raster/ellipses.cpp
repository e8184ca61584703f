#include "raster/ellipses.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "raster/sample_spans.h"
#include "raster/span_fill.h"

namespace quill {
namespace {

using raster::PixelRange;

// The path ellipse of a box: centre and half-axes, in pixels.
struct PathEllipse {
  double cx = 0;
  double cy = 0;
  double a = 0;
  double b = 0;
};

// False for a box with no width or no height.
bool PathOf(const Rect& box, PathEllipse& path) {
  std::int64_t left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return false;
  path.cx = static_cast<double>(left + right - 1) / 2;
  path.cy = static_cast<double>(top + bottom - 1) / 2;
  path.a = static_cast<double>(right - left - 1) / 2;
  path.b = static_cast<double>(bottom - top - 1) / 2;
  return true;
}

double HalfPen(int penWidth) { return penWidth > 1 ? penWidth / 2.0 : 0.5; }

// The pixels of row y whose sample points lie inside the ellipse about the path's centre with
// half-axes (ax, bx) > 0, cut to -1 .. width.
PixelRange EllipseRow(const PathEllipse& path, double ax, double bx, int y, int width) {
  const double u = (y + kSampleOffset - path.cy) / bx;
  const double square = 1 - u * u;
  if (!(square >= 0)) return PixelRange{};
  const double half = ax * std::sqrt(square);
  return raster::SampledPixels(path.cx - half, path.cx + half, width);
}

// Hands each span of the outline's band to span(y, first, last), at most two a row, cut to
// -1 .. width. The band lies between the ellipses whose half-axes are the path's widened and
// narrowed by half the pen. Where the ellipse is flat its outline can slant by more than a
// pixel a row, and sampling alone would leave the pixels of one row out of touch with the
// next; so each side of a row reaches at least to a pixel short of where the rows above and
// below begin, which keeps the outline's every edge joined pixel to pixel.
template <typename Span>
void ForEachBandSpan(const PixelCanvas& canvas, const PathEllipse& path, double halfPen,
                     Span span) {
  const double outerA = path.a + halfPen;
  const double outerB = path.b + halfPen;
  const double innerA = path.a - halfPen;
  const double innerB = path.b - halfPen;
  const bool hole = innerA > 0 && innerB > 0;
  const int width = canvas.width;
  const PixelRange rows = raster::SampledRows(canvas, path.cy - outerB, path.cy + outerB);
  if (rows.Empty()) return;
  PixelRange above = EllipseRow(path, outerA, outerB, rows.first - 1, width);
  PixelRange here = EllipseRow(path, outerA, outerB, rows.first, width);
  for (int y = rows.first; y <= rows.last; ++y) {
    const PixelRange below = EllipseRow(path, outerA, outerB, y + 1, width);
    if (!here.Empty()) {
      const PixelRange inside = hole ? EllipseRow(path, innerA, innerB, y, width) : PixelRange{};
      int leftEnd = inside.first - 1;
      int rightStart = inside.last + 1;
      for (const PixelRange& next : {above, below}) {
        if (next.Empty()) continue;
        leftEnd = std::max(leftEnd, next.first - 1);
        rightStart = std::min(rightStart, next.last + 1);
      }
      if (inside.Empty() || leftEnd + 1 >= rightStart) {
        span(y, here.first, here.last);
      } else {
        span(y, here.first, std::min(leftEnd, here.last));
        span(y, std::max(rightStart, here.first), here.last);
      }
    }
    above = here;
    here = below;
  }
}

// Where the radial from the centre in direction (dx, dy), not zero, meets the path ellipse.
void RadialOnPath(const PathEllipse& path, double dx, double dy, double& x, double& y) {
  double scale = 0;
  if (dx == 0)
    scale = path.b / std::abs(dy);
  else if (dy == 0)
    scale = path.a / std::abs(dx);
  else
    scale = path.a * path.b / std::hypot(dx * path.b, dy * path.a);
  x = path.cx + dx * scale;
  y = path.cy + dy * scale;
}

}  // namespace

void FillEllipse(PixelCanvas& canvas, const Rect& box, std::uint32_t pixel) {
  PathEllipse path;
  if (!raster::Drawable(canvas) || !PathOf(box, path)) return;
  const double a = path.a + 0.5;
  const double b = path.b + 0.5;
  const PixelRange rows = raster::SampledRows(canvas, path.cy - b, path.cy + b);
  for (int y = rows.first; y <= rows.last; ++y) {
    const PixelRange span = EllipseRow(path, a, b, y, canvas.width);
    if (!span.Empty()) FillSpan(canvas, y, span.first, span.last, pixel);
  }
}

void DrawEllipseOutline(PixelCanvas& canvas, const Rect& box, int penWidth, std::uint32_t pixel) {
  PathEllipse path;
  if (!raster::Drawable(canvas) || !PathOf(box, path)) return;
  ForEachBandSpan(canvas, path, HalfPen(penWidth),
                  [&](int y, int first, int last) { FillSpan(canvas, y, first, last, pixel); });
}

void DrawArc(PixelCanvas& canvas, const Rect& box, int xStart, int yStart, int xEnd, int yEnd,
             int penWidth, std::uint32_t pixel) {
  PathEllipse path;
  if (!raster::Drawable(canvas) || !PathOf(box, path)) return;
  const double halfPen = HalfPen(penWidth);
  const double sx = xStart - path.cx, sy = yStart - path.cy;
  const double ex = xEnd - path.cx, ey = yEnd - path.cy;
  const bool startAtCentre = sx == 0 && sy == 0;
  const bool endAtCentre = ex == 0 && ey == 0;
  // Crossing and dot products of the raw screen coordinates: a positive cross(u, v) puts v at
  // a larger angle than u, so the sweep toward smaller angles from start to end is the sweep
  // toward larger ones from end to start.
  const double endCrossStart = ex * sy - ey * sx;
  const bool whole = startAtCentre || endAtCentre || (endCrossStart == 0 && ex * sx + ey * sy > 0);
  if (whole) {
    DrawEllipseOutline(canvas, box, penWidth, pixel);
  } else {
    // Within half a turn the sweep is where both radials agree; beyond it, where either does.
    const bool narrow = endCrossStart >= 0;
    ForEachBandSpan(canvas, path, halfPen, [&](int y, int first, int last) {
      first = std::max(first, 0);
      last = std::min(last, canvas.width - 1);
      std::uint32_t* row = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.stride;
      const double py = y + kSampleOffset - path.cy;
      for (int x = first; x <= last; ++x) {
        const double px = x + kSampleOffset - path.cx;
        const bool afterEnd = ex * py - ey * px >= 0;
        const bool beforeStart = px * sy - py * sx >= 0;
        if (narrow ? afterEnd && beforeStart : afterEnd || beforeStart) row[x] = pixel;
      }
    });
  }
  if (penWidth < 2) return;
  double x = 0, y = 0;
  if (!startAtCentre) {
    RadialOnPath(path, sx, sy, x, y);
    raster::FillCapsule(canvas, x, y, x, y, halfPen, pixel);
  }
  if (!endAtCentre) {
    RadialOnPath(path, ex, ey, x, y);
    raster::FillCapsule(canvas, x, y, x, y, halfPen, pixel);
  }
}

}  // namespace quill
