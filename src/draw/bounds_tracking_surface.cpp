/*
 * Drawing calls grow a set of touched rectangles and then go on to the inner surface unchanged,
 * except that a black fill may be cut down instead. Shapes reduce to a box and a margin, which Add
 * turns through the world transform, rounds outward and holds to the clip. Pen widths and black
 * brushes are learnt as objects are created, fetched or selected here, so those calls must pass
 * through this wrapper before the strokes and fills that use them. Once everything_ is set nothing
 * resets it, and the answer stays the whole clip.
 */
#include "draw/bounds_tracking_surface.h"

#include <algorithm>
#include <cmath>

namespace quill {
namespace {

// Devices round coordinates and ellipse edges by up to a pixel either way.
constexpr double kRounding = 2;

}  // namespace

BoundsTrackingSurface::BoundsTrackingSurface(DrawingSurface& inner, const Rect& clip,
                                             Outside outside)
    : inner_(inner), clip_(clip), outside_(outside) {}

DrawnAreas BoundsTrackingSurface::Areas() const { return everything_ ? DrawnAreas(clip_) : areas_; }

Rect BoundsTrackingSurface::Bounds() const { return everything_ ? clip_ : areas_.Bounds(); }

// With no transform, a box from 10 to 20 and a margin of 1.5 becomes 6.5 to 23.5 after the
// rounding allowance, and is stored as 6 to 24.
void BoundsTrackingSurface::Add(double left, double top, double right, double bottom,
                                double margin) {
  left -= margin;
  top -= margin;
  right += margin;
  bottom += margin;
  // The margin is already in the box, so a transform that scales the drawing scales the stroke
  // width with it.
  if (advanced_ && !(transform_ == WorldTransform{})) {
    const WorldTransform& m = transform_;
    const double xs[2] = {left, right};
    const double ys[2] = {top, bottom};
    // Inverted infinities let the first corner set all four sides. A rotation can make any corner
    // the outermost, so all four are tried.
    left = top = HUGE_VAL;
    right = bottom = -HUGE_VAL;
    for (double x : xs) {
      for (double y : ys) {
        const double tx = m.m11 * x + m.m21 * y + m.dx;
        const double ty = m.m12 * x + m.m22 * y + m.dy;
        left = std::min(left, tx);
        right = std::max(right, tx);
        top = std::min(top, ty);
        bottom = std::max(bottom, ty);
      }
    }
  }
  left -= kRounding;
  top -= kRounding;
  right += kRounding;
  bottom += kRounding;
  // Infinite or NaN coordinates cannot be converted to int. If the transform makes every corner
  // NaN, the comparisons leave the starting infinities in place, which are caught here too.
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom)) {
    everything_ = true;
    return;
  }
  // What lands outside the clip lands nowhere.
  const auto cut = [](double value, int low, int high) {
    // Clamping comes before the cast because converting a double beyond int's range is undefined.
    // A box wholly left of the clip gets both sides at clip_.left and so has no width. std::clamp
    // needs low <= high, so the clip must not be inverted.
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
  };
  areas_.Add(Rect{cut(std::floor(left), clip_.left, clip_.right),
                  cut(std::floor(top), clip_.top, clip_.bottom),
                  cut(std::ceil(right), clip_.left, clip_.right),
                  cut(std::ceil(bottom), clip_.top, clip_.bottom)});
}

// An empty list returns before points[0] is read.
void BoundsTrackingSurface::AddPoints(const PixelPoint* points, int count) {
  if (count <= 0) return;
  int left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  Add(left, top, right, bottom, StrokeMargin());
}

// Half the stroke falls on each side of the line: 1.5 for a width of 3, hence the division in
// double.
double BoundsTrackingSurface::StrokeMargin() const { return penWidth_ / 2.0; }

// A known handle is updated in place, so it never holds two slots. A pen value of 0 marks a free
// slot, so callers pass only real handles.
void BoundsTrackingSurface::AddPen(SurfaceObject pen, int width) {
  for (PenWidth& slot : pens_) {
    if (slot.pen == pen) {
      slot.width = width;
      return;
    }
  }
  for (PenWidth& slot : pens_) {
    if (slot.pen == 0) {
      slot = PenWidth{pen, width};
      return;
    }
  }
  // Without a slot this pen's width would be unknown once selected, and its strokes could be
  // counted too narrow.
  everything_ = true;
}

bool BoundsTrackingSurface::IsBlackBrush(SurfaceObject brush) const {
  // Free slots hold 0, so a missing brush would otherwise match one and pass for black.
  if (brush == 0) return false;
  for (SurfaceObject black : blackBrushes_)
    if (black == brush) return true;
  return false;
}

void BoundsTrackingSurface::AddBlackBrush(SurfaceObject brush) {
  if (brush == 0 || IsBlackBrush(brush)) return;
  // One that finds no slot is simply not known to be black: its fills count in full.
  for (SurfaceObject& slot : blackBrushes_) {
    if (slot == 0) {
      slot = brush;
      return;
    }
  }
}

SurfaceObject BoundsTrackingSurface::CreateSolidBrush(Colour colour) {
  const SurfaceObject brush = inner_.CreateSolidBrush(colour);
  // Only the low 24 bits decide; whatever the top byte holds is ignored.
  if ((colour & 0xFFFFFF) == 0) AddBlackBrush(brush);
  return brush;
}

SurfaceObject BoundsTrackingSurface::CreatePen(int width, Colour colour) {
  const SurfaceObject pen = inner_.CreatePen(width, colour);
  // A pen of width 0 draws one pixel wide.
  if (pen) AddPen(pen, std::max(width, 1));
  return pen;
}

SurfaceObject BoundsTrackingSurface::CreateNullPen() {
  const SurfaceObject pen = inner_.CreateNullPen();
  if (pen) AddPen(pen, 0);
  return pen;
}

SurfaceObject BoundsTrackingSurface::CreateFont(const FontRequest& request) {
  return inner_.CreateFont(request);
}

SurfaceObject BoundsTrackingSurface::GetStockObject(StockObject which) {
  const SurfaceObject stock = inner_.GetStockObject(which);
  if (which == StockObject::blackBrush) AddBlackBrush(stock);
  return stock;
}

// Starting at width 1, selecting a pen of width 5 files the replaced pen under 1 and sets
// penWidth_ to 5; selecting the old pen again brings back 1. The old width must be filed before
// penWidth_ changes. Objects not in the pen table, such as brushes and fonts, leave the width
// alone.
SurfaceObject BoundsTrackingSurface::SelectObject(SurfaceObject object) {
  const SurfaceObject previous = inner_.SelectObject(object);
  for (const PenWidth& slot : pens_) {
    if (slot.pen != 0 && slot.pen == object) {
      // What the pen replaced is a pen too, of the width drawn with until now.
      if (previous) AddPen(previous, penWidth_);
      penWidth_ = slot.width;
      break;
    }
  }
  return previous;
}

// The handle is forgotten because the device may give the same value to a later object, which
// would then inherit a wrong width or pass for black. This also frees the slot for another pen or
// brush.
void BoundsTrackingSurface::DeleteObject(SurfaceObject object) {
  for (PenWidth& slot : pens_)
    if (slot.pen == object) slot = PenWidth{};
  for (SurfaceObject& slot : blackBrushes_)
    if (slot == object) slot = 0;
  inner_.DeleteObject(object);
}

void BoundsTrackingSurface::SetPolyFillMode(FillMode mode) { inner_.SetPolyFillMode(mode); }

void BoundsTrackingSurface::SetAdvancedGraphicsMode() {
  advanced_ = true;
  inner_.SetAdvancedGraphicsMode();
}

void BoundsTrackingSurface::SetColourOnColourStretch() { inner_.SetColourOnColourStretch(); }

// Kept even before the advanced mode is on, since the mode may be set afterwards; advanced_ is
// checked where the transform is used.
void BoundsTrackingSurface::SetWorldTransform(const WorldTransform& transform) {
  transform_ = transform;
  inner_.SetWorldTransform(transform);
}

void BoundsTrackingSurface::SetTransparentBackground() { inner_.SetTransparentBackground(); }

void BoundsTrackingSurface::SetTextColour(Colour colour) { inner_.SetTextColour(colour); }

void BoundsTrackingSurface::FillRect(const Rect& rect, SurfaceObject brush) {
  // The areas are in transformed, final pixels while rect is in the caller's coordinates, so the
  // two can be intersected only when no transform applies.
  const bool transformed = advanced_ && !(transform_ == WorldTransform{});
  if (outside_ == Outside::black && !transformed && IsBlackBrush(brush)) {
    // Outside what was drawn every pixel is black already.
    for (const Rect& area : Areas()) {
      // A fill from 0 to 100 over an area from 30 to 50 is sent on as 30 to 50. The edges are
      // ordered first, so a reversed rect cuts the same way.
      const Rect cut{std::max(std::min(rect.left, rect.right), area.left),
                     std::max(std::min(rect.top, rect.bottom), area.top),
                     std::min(std::max(rect.left, rect.right), area.right),
                     std::min(std::max(rect.top, rect.bottom), area.bottom)};
      if (cut.left < cut.right && cut.top < cut.bottom) inner_.FillRect(cut, brush);
    }
    return;
  }
  Add(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
      std::max(rect.left, rect.right), std::max(rect.top, rect.bottom), 0);
  inner_.FillRect(rect, brush);
}

void BoundsTrackingSurface::Line(int x1, int y1, int x2, int y2) {
  Add(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), StrokeMargin());
  inner_.Line(x1, y1, x2, y2);
}

void BoundsTrackingSurface::Polyline(const PixelPoint* points, int count) {
  AddPoints(points, count);
  inner_.Polyline(points, count);
}

void BoundsTrackingSurface::Polygon(const PixelPoint* points, int count) {
  AddPoints(points, count);
  inner_.Polygon(points, count);
}

void BoundsTrackingSurface::Ellipse(const Rect& box) {
  Add(std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
      std::max(box.top, box.bottom), StrokeMargin());
  inner_.Ellipse(box);
}

// The whole ellipse's box is counted, whichever part the radials select, so a short arc is
// overestimated.
void BoundsTrackingSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  Add(std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
      std::max(box.top, box.bottom), StrokeMargin());
  inner_.Arc(box, xStart, yStart, xEnd, yEnd);
}

void BoundsTrackingSurface::BeginBitmapCopies() { inner_.BeginBitmapCopies(); }

void BoundsTrackingSurface::StretchBitmap(const DrawingObject& bitmap, const Rect& dest,
                                          RasterOp op) {
  Add(std::min(dest.left, dest.right), std::min(dest.top, dest.bottom),
      std::max(dest.left, dest.right), std::max(dest.top, dest.bottom), 0);
  inner_.StretchBitmap(bitmap, dest, op);
}

void BoundsTrackingSurface::EndBitmapCopies() { inner_.EndBitmapCopies(); }

Rect BoundsTrackingSurface::MeasureText(std::string_view text) { return inner_.MeasureText(text); }

// The measurement uses the font selected in the inner surface, so the font must be selected before
// this call.
void BoundsTrackingSurface::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  // Text is never clipped: it reaches as far as it measures from where it starts.
  const Rect size = inner_.MeasureText(text);
  const double width = size.Width();
  const double height = size.Height();
  const double start =
      align == TextAlign::centre ? (box.left + box.right) / 2 - width / 2 : box.left;
  const double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  // Text wider than its box sticks out on both sides when centred: 40 wide in a box from 10 to 20
  // runs from -5 to 35. The union of text and box is taken, then widened by half the measured
  // height.
  Add(std::min({start, left, right}), std::min(top, bottom), std::max({start + width, left, right}),
      std::max({top + height, top, bottom}), height / 2);
  inner_.DrawText(text, box, align);
}

}  // namespace quill
