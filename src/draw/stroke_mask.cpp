#include "draw/stroke_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quill {
namespace {

// How far the smooth edge reaches to either side of the pen's own.
constexpr double kHalfRamp = 0.5;
// Directions closer to an axis than this are taken as along it.
constexpr double kAlongAxis = 1e-12;

// Narrows [from, to] to the x for which c + coefficient * x lies in [low, high], given the
// coefficient's inverse (0 for a coefficient of about 0); false when nothing is left.
bool Narrow(double coefficient, double inverse, double c, double low, double high, double& from,
            double& to) {
  if (inverse == 0) return std::fabs(coefficient) < kAlongAxis && c >= low && c <= high;
  double first = (low - c) * inverse, last = (high - c) * inverse;
  if (first > last) std::swap(first, last);
  from = std::max(from, first);
  to = std::min(to, last);
  return from <= to;
}

double Inverse(double value) { return std::fabs(value) < kAlongAxis ? 0 : 1 / value; }

std::uint8_t Level(double coverage) {
  return static_cast<std::uint8_t>(std::min(std::max(coverage, 0.0), 1.0) * 255 + 0.5);
}

// (source * level + destination * (255 - level)) / 255, rounded, in each byte of the words:
// two bytes at a time, each in its own 16 bits.
std::uint32_t Lerp(std::uint32_t source, std::uint32_t destination, std::uint32_t level) {
  const auto pair = [&](std::uint32_t s, std::uint32_t d) {
    std::uint32_t t = (s & 0xFF00FF) * level + (d & 0xFF00FF) * (255 - level) + 0x800080;
    return ((t + ((t >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  };
  return pair(source, destination) | pair(source >> 8, destination >> 8) << 8;
}

}  // namespace

void StrokeMask::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  coverage_.assign(static_cast<std::size_t>(width_) * height_, 0);
  rowFirst_.assign(height_, width_);
  rowLast_.assign(height_, -1);
  top_ = height_;
  bottom_ = -1;
  changed_ = Rect{};
}

void StrokeMask::Begin(std::uint8_t* pixels, int stride, Colour colour) {
  pixels_ = pixels;
  stride_ = stride;
  colour_ = 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

void StrokeMask::Reach(double yc, Run& outer, Run& inner) const {
  // The pen's shape, widened or narrowed, is convex: on a row it is one run, from the leftmost
  // to the rightmost of what its ends and the band between them hold.
  const double reaches[] = {radius_ + kHalfRamp, radius_ - kHalfRamp};
  Run* runs[] = {&outer, &inner};
  for (int i = 0; i < 2; ++i) *runs[i] = Run{HUGE_VAL, -HUGE_VAL};
  for (const PathPoint* end : {&a_, &b_}) {
    const double dy = yc - end->y;
    for (int i = 0; i < 2; ++i) {
      const double square = reaches[i] * reaches[i] - dy * dy;
      if (!(square >= 0) || reaches[i] <= 0) continue;
      const double half = std::sqrt(square);
      runs[i]->from = std::min(runs[i]->from, end->x - half);
      runs[i]->to = std::max(runs[i]->to, end->x + half);
    }
  }
  if (length_ == 0) return;
  // Between the ends along the segment, and within the reach across it: in x from its start.
  const double dy = yc - a_.y;
  double alongFrom = -HUGE_VAL, alongTo = HUGE_VAL;
  if (!Narrow(ux_, perUx_, dy * uy_, 0, length_, alongFrom, alongTo)) return;
  for (int i = 0; i < 2; ++i) {
    double from = alongFrom, to = alongTo;
    if (reaches[i] <= 0 || !Narrow(-uy_, -perUy_, dy * ux_, -reaches[i], reaches[i], from, to))
      continue;
    runs[i]->from = std::min(runs[i]->from, a_.x + from);
    runs[i]->to = std::max(runs[i]->to, a_.x + to);
  }
}

bool StrokeMask::Pixels(const Run& run, int& first, int& last) const {
  // Rounded up and down by truncating, the run first pressed into the row's reach.
  const double low = std::min(std::max(run.from - 0.5, -1.0), static_cast<double>(width_));
  const double high = std::min(std::max(run.to - 0.5, -1.0), static_cast<double>(width_));
  const int lowCut = static_cast<int>(low), highCut = static_cast<int>(high);
  first = std::max(lowCut + (lowCut < low ? 1 : 0), 0);
  last = std::min(highCut - (highCut > high ? 1 : 0), width_ - 1);
  return first <= last;
}

void StrokeMask::CoverSmooth(int y, int first, int last) {
  if (first > last) return;
  std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(y) * width_;
  // From pixel to pixel, the centre moves along the segment by ux and across it by -uy.
  const double dy = y + 0.5 - a_.y;
  const double px = first + 0.5 - a_.x;
  double along = px * ux_ + dy * uy_, across = dy * ux_ - px * uy_;
  for (int x = first; x <= last; ++x, along += ux_, across -= uy_) {
    double distance = std::fabs(across);
    if (!(along > 0 && along < length_)) {
      // Beyond an end: the distance to the end.
      const PathPoint& end = along <= 0 ? a_ : b_;
      const double vx = x + 0.5 - end.x, vy = y + 0.5 - end.y;
      distance = std::sqrt(vx * vx + vy * vy);
    }
    row[x] = std::max(row[x], Level(radius_ + kHalfRamp - distance));
  }
  rowFirst_[y] = std::min(rowFirst_[y], first);
  rowLast_[y] = std::max(rowLast_[y], last);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
}

void StrokeMask::CoverWhole(int y, int first, int last) {
  std::uint8_t* out = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + first * 4;
  for (int x = first; x <= last; ++x, out += 4) std::memcpy(out, &colour_, 4);
}

void StrokeMask::AddSegment(PathPoint a, PathPoint b, double radius) {
  if (!pixels_ || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y) || !(radius > 0))
    return;
  a_ = a;
  b_ = b;
  radius_ = radius;
  const double dx = b.x - a.x, dy = b.y - a.y;
  length_ = std::sqrt(dx * dx + dy * dy);
  ux_ = length_ > 0 ? dx / length_ : 1;
  uy_ = length_ > 0 ? dy / length_ : 0;
  perUx_ = Inverse(ux_);
  perUy_ = Inverse(uy_);

  const double outer = radius + kHalfRamp;
  const double top = std::max(std::floor(std::min(a.y, b.y) - outer), 0.0);
  const double bottom = std::min(std::ceil(std::max(a.y, b.y) + outer), height_ - 1.0);
  for (int y = static_cast<int>(top); y <= bottom; ++y) {
    Run outerRun, innerRun;
    Reach(y + 0.5, outerRun, innerRun);
    int first = 0, last = 0;
    if (!(outerRun.from <= outerRun.to) || !Pixels(outerRun, first, last)) continue;
    // Pixels whose centres lie half a pixel inside the pen are covered wholly.
    int wholeFirst = 0, wholeLast = -1;
    if (innerRun.from <= innerRun.to && Pixels(innerRun, wholeFirst, wholeLast)) {
      wholeFirst = std::max(wholeFirst, first);
      wholeLast = std::min(wholeLast, last);
    }
    if (wholeFirst <= wholeLast) {
      CoverSmooth(y, first, wholeFirst - 1);
      CoverWhole(y, wholeFirst, wholeLast);
      CoverSmooth(y, wholeLast + 1, last);
    } else {
      CoverSmooth(y, first, last);
    }
    changed_ = BoundingRect(changed_, Rect{first, y, last + 1, y + 1});
  }
}

Rect StrokeMask::Finish() {
  for (int y = top_; y <= bottom_; ++y) {
    const int first = rowFirst_[y], last = rowLast_[y];
    if (first > last) continue;
    std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(y) * width_;
    std::uint8_t* out = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    // Every pixel of the run, without a branch: none covered is the pixel as it was.
    for (int x = first; x <= last; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, out + x * 4, 4);
      pixel = Lerp(colour_, pixel, row[x]);
      std::memcpy(out + x * 4, &pixel, 4);
      row[x] = 0;
    }
    rowFirst_[y] = width_;
    rowLast_[y] = -1;
  }
  top_ = height_;
  bottom_ = -1;
  const Rect changed = changed_;
  changed_ = Rect{};
  return changed;
}

}  // namespace quill
