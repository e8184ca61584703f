#include "draw/stroke_mask.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "body/trig.h"

namespace quill {
namespace {

// How far the smooth edge reaches to either side of the pen's own: a pixel's coverage falls
// from whole to none as the distance of its centre from the pen's edge goes from half a pixel
// inside to half a pixel outside.
constexpr double kHalfRamp = 0.5;
// Directions closer to an axis than this are taken as along it.
constexpr double kAlongAxis = 1e-12;

// The helpers that run for every row or pixel are always inlined: the 32-bit build would call
// them, passing their doubles on the stack.

// A run of a row, in x; empty unless from <= to.
struct Run {
  double from = HUGE_VAL, to = -HUGE_VAL;
  void Take(double low, double high) {
    from = std::min(from, low);
    to = std::max(to, high);
  }
};

// One piece of a line: its ends, its pen's radius, and what every row of it needs.
struct Segment {
  Segment(PathPoint from, PathPoint to, double r) : a(from), b(to), radius(r) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    length = std::sqrt(dx * dx + dy * dy);
    ux = length > 0 ? dx / length : 1;
    uy = length > 0 ? dy / length : 0;
    alongAxisX = std::fabs(ux) < kAlongAxis;
    alongAxisY = std::fabs(uy) < kAlongAxis;
    perUx = alongAxisX ? 0 : 1 / ux;
    perUy = alongAxisY ? 0 : 1 / uy;
  }

  // Where the row whose centres lie at yc comes within half a pixel of the pen, and where it
  // lies half a pixel inside it (the pen's shape, widened or narrowed, is convex: one run
  // each).
  [[gnu::always_inline]] void Reach(double yc, Run& outer, Run& inner) const {
    const double outerReach = radius + kHalfRamp, innerReach = radius - kHalfRamp;
    for (const PathPoint* end : {&a, &b}) {
      const double dy = yc - end->y, dy2 = dy * dy;
      if (dy2 > outerReach * outerReach) continue;
      const double half = std::sqrt(outerReach * outerReach - dy2);
      outer.Take(end->x - half, end->x + half);
      if (innerReach <= 0 || dy2 > innerReach * innerReach) continue;
      const double innerHalf = std::sqrt(innerReach * innerReach - dy2);
      inner.Take(end->x - innerHalf, end->x + innerHalf);
    }
    if (length == 0) return;
    // Between the ends along the segment and within the reach across it, in x from its start.
    const double dy = yc - a.y;
    double from = -HUGE_VAL, to = HUGE_VAL;
    if (alongAxisX) {
      if (dy * uy < 0 || dy * uy > length) return;
    } else {
      const double start = -dy * uy * perUx, span = length * perUx;
      from = start + std::min(span, 0.0);
      to = start + std::max(span, 0.0);
    }
    if (alongAxisY) {
      if (std::fabs(dy * ux) > outerReach) return;
      if (from <= to) outer.Take(a.x + from, a.x + to);
      if (innerReach > 0 && std::fabs(dy * ux) <= innerReach && from <= to)
        inner.Take(a.x + from, a.x + to);
      return;
    }
    const double centre = dy * ux * perUy, perAcross = std::fabs(perUy);
    const double outerFrom = std::max(from, centre - outerReach * perAcross);
    const double outerTo = std::min(to, centre + outerReach * perAcross);
    if (outerFrom <= outerTo) outer.Take(a.x + outerFrom, a.x + outerTo);
    if (innerReach <= 0) return;
    const double innerFrom = std::max(from, centre - innerReach * perAcross);
    const double innerTo = std::min(to, centre + innerReach * perAcross);
    if (innerFrom <= innerTo) inner.Take(a.x + innerFrom, a.x + innerTo);
  }

  PathPoint a, b;
  double radius;
  double length, ux, uy;  // the direction from a to b
  bool alongAxisX, alongAxisY;
  double perUx, perUy;  // the direction's inverses, 0 along an axis
};

[[gnu::always_inline]] inline std::uint8_t Level(double coverage) {
  return static_cast<std::uint8_t>(std::min(std::max(coverage, 0.0), 1.0) * 255 + 0.5);
}

// The pixels of a row width wide whose centres lie in the run; false when none.
[[gnu::always_inline]] inline bool PixelsOf(const Run& run, int width, int& first, int& last) {
  if (!(run.from <= run.to)) return false;
  // Rounded up and down by truncating, the run first pressed into the row's reach.
  const double low = std::min(std::max(run.from - 0.5, -1.0), static_cast<double>(width));
  const double high = std::min(std::max(run.to - 0.5, -1.0), static_cast<double>(width));
  const int lowCut = static_cast<int>(low), highCut = static_cast<int>(high);
  first = std::max(lowCut + (lowCut < low ? 1 : 0), 0);
  last = std::min(highCut - (highCut > high ? 1 : 0), width - 1);
  return first <= last;
}

// The pixels of a row width wide whose centres lie within r of a centre dy above or below it
// and at x = cx; false when none do.
[[gnu::always_inline]] inline bool CircleRow(double cx, double dy, double r, int width, int& first,
                                             int& last) {
  const double square = r * r - dy * dy;
  if (!(r > 0) || square < 0) return false;
  const double half = std::sqrt(square);
  return PixelsOf(Run{cx - half, cx + half}, width, first, last);
}

// (source * level + destination * (255 - level)) / 255, rounded, in each byte of the words:
// two bytes at a time, each in its own 16 bits.
[[gnu::always_inline]] inline std::uint32_t Lerp(std::uint32_t source, std::uint32_t destination,
                                                 std::uint32_t level) {
  const auto pair = [&](std::uint32_t s, std::uint32_t d) {
    std::uint32_t t = (s & 0xFF00FF) * level + (d & 0xFF00FF) * (255 - level) + 0x800080;
    return ((t + ((t >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  };
  return pair(source, destination) | pair(source >> 8, destination >> 8) << 8;
}

// Where a row's coverage goes: blended into its pixels at once, or kept in its part of the mask
// (when mask is not null). Copied into the loops that use it, so that their stores, which may
// alias anything, do not make them read it again at every pixel.
struct RowTarget {
  std::uint8_t* pixels;
  std::uint8_t* mask;
  std::uint32_t colour;

  [[gnu::always_inline]] void Cover(int x, std::uint8_t level) const {
    if (mask) {
      mask[x] = std::max(mask[x], level);
      return;
    }
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, pixels + x * 4, 4);
    pixel = Lerp(colour, pixel, level);
    std::memcpy(pixels + x * 4, &pixel, 4);
  }
};

// Covers pixels [from, to] of the row whose centres lie at yc by what the segment's pen covers
// of each: half a pixel either side of the pen's edge, the distance taken across the segment
// beside it and to the nearer end beyond it.
[[gnu::always_inline]] inline void CoverRun(const Segment& segment, const RowTarget& target,
                                            double yc, int from, int to) {
  const RowTarget row = target;
  const double ax = segment.a.x, ay = segment.a.y, bx = segment.b.x, by = segment.b.y;
  const double ux = segment.ux, uy = segment.uy, length = segment.length;
  const double reach = segment.radius + kHalfRamp;
  // From pixel to pixel, the centre moves along the segment by ux and across it by -uy.
  const double px = from + 0.5 - ax, dy = yc - ay;
  double along = px * ux + dy * uy, across = dy * ux - px * uy;
  for (int x = from; x <= to;) {
    if (along > 0 && along < length) {
      // Beside the segment, as far as across it: a loop of its own that needs little else.
      do {
        row.Cover(x, Level(reach - std::fabs(across)));
        ++x;
        along += ux;
        across -= uy;
      } while (x <= to && along > 0 && along < length);
      continue;
    }
    // Beyond an end, as far as from it.
    const double vx = x + 0.5 - (along <= 0 ? ax : bx), vy = yc - (along <= 0 ? ay : by);
    row.Cover(x, Level(reach - std::sqrt(vx * vx + vy * vy)));
    ++x;
    along += ux;
    across -= uy;
  }
}

}  // namespace

void StrokeMask::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  coverage_.assign(static_cast<std::size_t>(width_) * height_, 0);
  rowFirst_.assign(height_, width_);
  edges_.reserve(kMaxConvexCorners);
  rowLast_.assign(height_, -1);
  top_ = height_;
  bottom_ = -1;
  changedLeft_ = changedTop_ = INT_MAX;
  changedRight_ = changedBottom_ = INT_MIN;
}

void StrokeMask::Begin(std::uint8_t* pixels, int stride, Colour colour, bool onePiece) {
  pixels_ = pixels;
  stride_ = stride;
  onePiece_ = onePiece;
  colour_ = 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

void StrokeMask::AddSegment(PathPoint a, PathPoint b, double radius) {
  if (!pixels_ || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y) || !(radius > 0))
    return;
  const Segment segment(a, b, radius);
  const double outer = radius + kHalfRamp;
  const double top = std::max(std::floor(std::min(a.y, b.y) - outer), 0.0);
  const double bottom = std::min(std::ceil(std::max(a.y, b.y) + outer), height_ - 1.0);
  for (int y = static_cast<int>(top); y <= bottom; ++y) {
    const double yc = y + 0.5;
    Run outerRun, innerRun;
    segment.Reach(yc, outerRun, innerRun);
    int first = 0, last = 0;
    if (!PixelsOf(outerRun, width_, first, last)) continue;
    // Pixels whose centres lie half a pixel inside the pen take the colour at once; those on
    // either side of them are covered in part.
    int wholeFirst = last + 1, wholeLast = last;
    if (PixelsOf(innerRun, width_, wholeFirst, wholeLast)) {
      wholeFirst = std::max(wholeFirst, first);
      wholeLast = std::min(wholeLast, last);
      Fill(y, wholeFirst, wholeLast);
    }
    const RowTarget row{PixelRow(y), MaskRow(y), colour_};
    CoverRun(segment, row, yc, first, wholeFirst - 1);
    CoverRun(segment, row, yc, wholeLast + 1, last);
    Covered(y, first, last);
  }
}

bool StrokeMask::AddConvexPolygon(const PathPoint* points, int count) {
  if (!pixels_ || count < 3 || count > kMaxConvexCorners) return false;
  // The edges' directions, those of no length left out.
  edges_.clear();
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (int i = 0; i < count; ++i) {
    const PathPoint& p = points[i];
    const PathPoint& q = points[(i + 1) % count];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
    const double dx = q.x - p.x, dy = q.y - p.y, length = std::sqrt(dx * dx + dy * dy);
    if (length > 1e-9) edges_.push_back(Edge{dx / length, dy / length, p.x, p.y});
  }
  // Convex: every corner turns the same way, and the edges go round once, their directions
  // changing sign at most twice across and twice down.
  const int n = static_cast<int>(edges_.size());
  double turn = 0;
  int acrossFlips = 0, downFlips = 0, acrossSign = 0, downSign = 0;
  const auto flips = [](double d, int& sign, int& count) {
    const int now = d > 1e-12 ? 1 : d < -1e-12 ? -1 : 0;
    if (now == 0) return;
    count += sign != 0 && now != sign;
    sign = now;
  };
  // Round once and on to the first edge again, so that a change of sign at the start counts.
  for (int i = 0; i <= n && n >= 3; ++i) {
    const Edge& e = edges_[i % n];
    const Edge& next = edges_[(i + 1) % n];
    const double cross = e.nx * next.ny - e.ny * next.nx;
    if (i < n && std::fabs(cross) > 1e-12) {
      if (turn != 0 && (cross > 0) != (turn > 0)) return false;
      turn = cross;
    }
    flips(e.nx, acrossSign, acrossFlips);
    flips(e.ny, downSign, downFlips);
  }
  if (n < 3 || turn == 0 || acrossFlips > 2 || downFlips > 2) return false;
  // The inside lies to the side every corner turns toward: the directions turned a quarter.
  for (Edge& e : edges_) {
    const double dx = e.nx, dy = e.ny;
    e.nx = turn > 0 ? -dy : dy;
    e.ny = turn > 0 ? dx : -dx;
  }
  // No pixel further than half a pixel from the corners' box is touched, however sharp a
  // corner: its smooth edges would otherwise reach out along the corner's point.
  const double first = std::max(std::floor(top - kHalfRamp), 0.0);
  const double last = std::min(std::ceil(bottom + kHalfRamp), height_ - 1.0);
  double along[kMaxConvexCorners];
  for (int y = static_cast<int>(first); y <= last; ++y) {
    const double yc = y + 0.5;
    if (yc < top - kHalfRamp || yc > bottom + kHalfRamp) continue;
    // Where the row lies half a pixel outside every edge's line, and half a pixel inside.
    Run outer{left - kHalfRamp, right + kHalfRamp}, inner{-HUGE_VAL, HUGE_VAL};
    bool empty = false;
    for (int i = 0; i < n; ++i) {
      const Edge& e = edges_[i];
      // The edge's distance inward at x: e.nx * (x - e.x) + rest.
      const double rest = e.ny * (yc - e.y);
      if (std::fabs(e.nx) < 1e-12) {
        empty = empty || rest < -kHalfRamp;
        if (rest < kHalfRamp) inner = Run{};
        continue;
      }
      const double outerX = e.x + (-kHalfRamp - rest) / e.nx,
                   innerX = e.x + (kHalfRamp - rest) / e.nx;
      if (e.nx > 0) {
        outer.from = std::max(outer.from, outerX);
        inner.from = std::max(inner.from, innerX);
      } else {
        outer.to = std::min(outer.to, outerX);
        inner.to = std::min(inner.to, innerX);
      }
    }
    int firstX = 0, lastX = 0;
    if (empty || !PixelsOf(outer, width_, firstX, lastX)) continue;
    int wholeFirst = lastX + 1, wholeLast = lastX;
    if (PixelsOf(inner, width_, wholeFirst, wholeLast)) {
      wholeFirst = std::max(wholeFirst, firstX);
      wholeLast = std::min(wholeLast, lastX);
      if (wholeFirst <= wholeLast) Fill(y, wholeFirst, wholeLast);
    } else {
      wholeFirst = lastX + 1;
      wholeLast = lastX;
    }
    const RowTarget row{PixelRow(y), MaskRow(y), colour_};
    const auto cover = [&](int from, int to) {
      if (from > to) return;
      for (int i = 0; i < n; ++i)
        along[i] = edges_[i].nx * (from + 0.5 - edges_[i].x) + edges_[i].ny * (yc - edges_[i].y);
      for (int x = from; x <= to; ++x) {
        double nearest = HUGE_VAL;
        for (int i = 0; i < n; ++i) {
          nearest = std::min(nearest, along[i]);
          along[i] += edges_[i].nx;
        }
        row.Cover(x, Level(nearest + kHalfRamp));
      }
    };
    cover(firstX, std::min(wholeFirst - 1, lastX));
    cover(std::max(wholeLast + 1, firstX), lastX);
    Covered(y, firstX, lastX);
  }
  return true;
}

void StrokeMask::AddDisc(PathPoint centre, double radius) {
  if (radius > 0) AddBand(centre, -1, radius);
}

void StrokeMask::AddRing(PathPoint centre, double radius, double penRadius) {
  if (radius >= 0 && penRadius > 0) AddBand(centre, radius - penRadius, radius + penRadius);
}

// Beyond its ends, an arc is its round pen's ends: a pixel there is as far from the arc as from
// the nearer end. Between them (the directions from the centre swept from the start to the
// end) it is as far as from the circle.
struct StrokeMask::ArcEnds {
  ArcEnds(PathPoint centre, double radius, double from, double sweep, double penRadius)
      : reach(penRadius + kHalfRamp) {
    const SineCosine s = SinCos(from), e = SinCos(from + sweep);
    startX = s.cos, startY = s.sin, endX = e.cos, endY = e.sin;
    start = PathPoint{centre.x + radius * s.cos, centre.y + radius * s.sin};
    end = PathPoint{centre.x + radius * e.cos, centre.y + radius * e.sin};
    wide = sweep > std::numbers::pi;
    // The box of the arc: its ends, and the points furthest along each axis that it passes.
    box = Box{std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
              std::max(start.y, end.y)};
    if (Sweeps(1, 0)) box.right = centre.x + radius;
    if (Sweeps(0, 1)) box.bottom = centre.y + radius;
    if (Sweeps(-1, 0)) box.left = centre.x - radius;
    if (Sweeps(0, -1)) box.top = centre.y - radius;
  }

  // Whether the direction (dx, dy) from the centre lies between the ends.
  [[gnu::always_inline]] bool Sweeps(double dx, double dy) const {
    const bool pastStart = startX * dy - startY * dx >= 0;
    const bool beforeEnd = dx * endY - dy * endX >= 0;
    // Past a half turn, what is left out is less than one: it lies before neither.
    return wide ? pastStart || beforeEnd : pastStart && beforeEnd;
  }
  // Where a row dy below the centre meets the lines through the centre and each end, in x
  // from the centre and in order; HUGE_VAL for a line along the row.
  [[gnu::always_inline]] void Meets(double dy, double (&x)[2]) const {
    x[0] = startY != 0 ? dy * startX / startY : HUGE_VAL;
    x[1] = endY != 0 ? dy * endX / endY : HUGE_VAL;
    if (x[1] < x[0]) std::swap(x[0], x[1]);
  }
  // What the pen's round ends cover of the pixel centred at the point, as far as it lies from
  // the nearer one: 1 or more for whole, 0 or less for none.
  [[gnu::always_inline]] double EndsCover(double x, double y) const {
    const double sx = x - start.x, sy = y - start.y, ex = x - end.x, ey = y - end.y;
    return reach - std::sqrt(std::min(sx * sx + sy * sy, ex * ex + ey * ey));
  }

  struct Box {
    double left, top, right, bottom;
  };
  double startX, startY, endX, endY;  // the ends' directions from the centre
  PathPoint start, end;
  double reach;  // of the pen's smooth edge from the arc
  bool wide;     // more than a half turn
  Box box;
};

void StrokeMask::AddArc(PathPoint centre, double radius, double from, double sweep,
                        double penRadius) {
  if (!(radius >= 0 && penRadius > 0 && std::isfinite(from) && sweep > 0)) return;
  if (sweep >= 2 * std::numbers::pi) {
    AddRing(centre, radius, penRadius);
    return;
  }
  const ArcEnds arc(centre, radius, from, sweep, penRadius);
  AddBand(centre, radius - penRadius, radius + penRadius, &arc);
}

void StrokeMask::AddBand(PathPoint centre, double inner, double outer, const ArcEnds* arc) {
  if (!pixels_ || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(inner) ||
      !std::isfinite(outer))
    return;
  // A row's pixels are covered in part out to `reach` from the centre; they are whole between
  // `whole` and `opening`, and left as they are within `hole`. An inner radius below -0.5
  // leaves no opening and no hole.
  const double reach = outer + kHalfRamp, whole = outer - kHalfRamp;
  const double opening = inner + kHalfRamp, hole = inner - kHalfRamp;
  // Finding the whole pixels costs a row two more square roots: worth it in a disc, and in a
  // band four pixels wide or more; in a narrower one every pixel is worked out.
  const bool hasWhole = opening <= 0 ? outer - inner >= 2 * kHalfRamp : outer - inner >= 4;
  // The pixels the band may cover: those within its reach, and within that of an arc's box.
  Run rows{centre.y - reach, centre.y + reach}, columns{-HUGE_VAL, HUGE_VAL};
  if (arc) {
    rows = Run{std::max(rows.from, arc->box.top - arc->reach),
               std::min(rows.to, arc->box.bottom + arc->reach)};
    columns = Run{arc->box.left - arc->reach, arc->box.right + arc->reach};
  }
  int top = 0, bottom = 0, left = 0, right = 0;
  if (!PixelsOf(rows, height_, top, bottom) || !PixelsOf(columns, width_, left, right)) return;
  for (int y = top; y <= bottom; ++y) {
    const double dy = y + 0.5 - centre.y;
    // Each run lies inside the one before; one that is empty is put where it leaves the runs
    // around it whole: after the end of the one it lies in.
    int first = 0, last = 0;
    if (!CircleRow(centre.x, dy, reach, width_, first, last)) continue;
    first = std::max(first, left);
    last = std::min(last, right);
    if (first > last) continue;
    const auto within = [&](bool wanted, double r, int outerLast, int& runFirst, int& runLast) {
      if (wanted && CircleRow(centre.x, dy, r, width_, runFirst, runLast)) return;
      runFirst = outerLast + 1;
      runLast = outerLast;
    };
    int wholeFirst = 0, wholeLast = 0, openFirst = 0, openLast = 0, holeFirst = 0, holeLast = 0;
    within(hasWhole, whole, last, wholeFirst, wholeLast);
    within(hasWhole, opening, wholeLast, openFirst, openLast);
    within(true, hole, openLast, holeFirst, holeLast);
    const RowTarget row{PixelRow(y), MaskRow(y), colour_};
    const double cx = centre.x, yc = y + 0.5;
    const auto cover = [row, cx, dy, yc, inner, outer, arc, first, last](int from, int to) {
      from = std::max(from, first);
      to = std::min(to, last);
      for (int x = from; x <= to; ++x) {
        const double dx = x + 0.5 - cx, distance = std::sqrt(dx * dx + dy * dy);
        double level = std::min(distance - inner, outer - distance) + kHalfRamp;
        if (arc && !arc->Sweeps(dx, dy)) level = arc->EndsCover(x + 0.5, yc);
        row.Cover(x, Level(level));
      }
    };
    if (!hasWhole) {
      // Worked out pixel by pixel, on either side of the hole.
      cover(first, holeFirst - 1);
      cover(holeLast + 1, last);
    } else {
      const auto fill = [&](int from, int to) {
        from = std::max(from, first);
        to = std::min(to, last);
        if (from > to) return;
        if (arc) {
          FillSwept(y, from, to, cx, dy, *arc);
        } else {
          Fill(y, from, to);
        }
      };
      cover(first, wholeFirst - 1);
      fill(wholeFirst, openFirst - 1);
      cover(openFirst, holeFirst - 1);
      cover(holeLast + 1, openLast);
      fill(openLast + 1, wholeLast);
      cover(wholeLast + 1, last);
    }
    // A row that lies in the hole is left alone.
    if (holeFirst <= first && holeLast >= last) continue;
    Covered(y, first, last);
  }
}

void StrokeMask::FillSwept(int y, int from, int to, double cx, double dy, const ArcEnds& arc) {
  // The sweep can begin or end only where the row meets the line through an end: between
  // those places every pixel is in it or none is, and only the pixels beside them are looked
  // at one by one.
  const RowTarget row{PixelRow(y), MaskRow(y), colour_};
  const double yc = y + 0.5;
  const auto one = [&](int x) {
    const double dx = x + 0.5 - cx;
    row.Cover(x, arc.Sweeps(dx, dy) ? 255 : Level(arc.EndsCover(x + 0.5, yc)));
  };
  double meets[2];
  arc.Meets(dy, meets);
  int start = from;
  for (int piece = 0; piece <= 2 && start <= to; ++piece) {
    // Up to the first pixel whose centre lies at or past the next place, or to the end.
    const double place = piece < 2 ? cx + meets[piece] - 0.5 : HUGE_VAL;
    const int stop =
        static_cast<int>(std::min(std::max(std::ceil(place), start + 0.0), to + 1.0)) - 1;
    if (stop < start) continue;
    one(start);
    if (stop > start) one(stop);
    if (stop - start >= 2) {
      if (arc.Sweeps((start + stop) / 2 + 0.5 - cx, dy)) {
        Fill(y, start + 1, stop - 1);
      } else {
        for (int x = start + 1; x < stop; ++x) one(x);
      }
    }
    start = stop + 1;
  }
}

void StrokeMask::Fill(int y, int first, int last) {
  // In locals: the stores may alias the members.
  std::uint8_t* out = PixelRow(y) + static_cast<std::ptrdiff_t>(first) * 4;
  const std::uint32_t colour = colour_;
  // Four pixels a store: the inside of a thick pen is most of what a soloist's lines cover.
  const std::uint32_t four[4] = {colour, colour, colour, colour};
  int count = last - first + 1;
  for (; count >= 4; count -= 4, out += sizeof four) std::memcpy(out, four, sizeof four);
  for (; count > 0; --count, out += 4) std::memcpy(out, &colour, 4);
}

[[gnu::always_inline]] inline void StrokeMask::Covered(int y, int first, int last) {
  changedLeft_ = std::min(changedLeft_, first);
  changedRight_ = std::max(changedRight_, last + 1);
  changedTop_ = std::min(changedTop_, y);
  changedBottom_ = std::max(changedBottom_, y + 1);
  if (onePiece_) return;
  rowFirst_[y] = std::min(rowFirst_[y], first);
  rowLast_[y] = std::max(rowLast_[y], last);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
}

Rect StrokeMask::Finish() {
  const std::uint32_t colour = colour_;  // a local: the stores may alias the members
  for (int y = top_; y <= bottom_; ++y) {
    const int first = rowFirst_[y], last = rowLast_[y];
    if (first > last) continue;
    std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(y) * width_;
    std::uint8_t* out = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    for (int x = first; x <= last; ++x) {
      // The pixels covered wholly between a row's smooth edges are done already: skipped eight
      // at a time.
      std::uint64_t eight = 0;
      while (x + 7 <= last && (std::memcpy(&eight, row + x, 8), eight == 0)) x += 8;
      if (x > last) break;
      const std::uint32_t level = row[x];
      if (level == 0) continue;
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, out + x * 4, 4);
      pixel = Lerp(colour, pixel, level);
      std::memcpy(out + x * 4, &pixel, 4);
      row[x] = 0;
    }
    rowFirst_[y] = width_;
    rowLast_[y] = -1;
  }
  top_ = height_;
  bottom_ = -1;
  const Rect changed = changedLeft_ < changedRight_
                           ? Rect{changedLeft_, changedTop_, changedRight_, changedBottom_}
                           : Rect{};
  changedLeft_ = changedTop_ = INT_MAX;
  changedRight_ = changedBottom_ = INT_MIN;
  return changed;
}

}  // namespace quill
