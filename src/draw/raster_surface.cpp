#include "draw/raster_surface.h"

#include "raster/ellipses.h"
#include "raster/lines.h"
#include "raster/span_fill.h"

namespace quill {
namespace {

// A colour (0x00BBGGRR) as a 32-bit DIB holds it: blue, green, red, zero.
std::uint32_t CanvasPixel(Colour colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

RasterSurface::RasterSurface(DrawingSurface& device, const PixelCanvas& canvas,
                             void (*finishDeviceDrawing)())
    : device_(device), canvas_(canvas), finishDeviceDrawing_(finishDeviceDrawing) {}

bool RasterSurface::IsPen(Kind kind) {
  return kind == Kind::pen || kind == Kind::nullPen || kind == Kind::unknownPen;
}

bool RasterSurface::IsBrush(Kind kind) {
  return kind == Kind::solidBrush || kind == Kind::hollowBrush || kind == Kind::unknownBrush;
}

RasterSurface::Known RasterSurface::Lookup(SurfaceObject object) const {
  if (object != 0) {
    for (const Known& known : objects_) {
      if (known.object == object) return known;
    }
  }
  return Known{object, Kind::none};
}

void RasterSurface::Remember(const Known& known) {
  if (known.object == 0) return;
  // A handle can come back for a new object once the old one is gone.
  Known* free = nullptr;
  for (Known& slot : objects_) {
    if (slot.object == known.object) {
      slot = known;
      return;
    }
    if (!free && slot.kind == Kind::none) free = &slot;
  }
  if (free) *free = known;
}

void RasterSurface::Forget(SurfaceObject object) {
  for (Known& slot : objects_) {
    if (slot.object == object) slot = Known{};
  }
}

SurfaceObject RasterSurface::CreateSolidBrush(Colour colour) {
  const SurfaceObject brush = device_.CreateSolidBrush(colour);
  Remember(Known{brush, Kind::solidBrush, 0, CanvasPixel(colour)});
  return brush;
}

SurfaceObject RasterSurface::CreatePen(int width, Colour colour) {
  const SurfaceObject pen = device_.CreatePen(width, colour);
  Remember(Known{pen, Kind::pen, width, CanvasPixel(colour)});
  return pen;
}

SurfaceObject RasterSurface::CreateNullPen() {
  const SurfaceObject pen = device_.CreateNullPen();
  Remember(Known{pen, Kind::nullPen});
  return pen;
}

SurfaceObject RasterSurface::CreateFont(const FontRequest& request) {
  const SurfaceObject font = device_.CreateFont(request);
  Remember(Known{font, Kind::font});
  return font;
}

SurfaceObject RasterSurface::GetStockObject(StockObject which) {
  const SurfaceObject stock = device_.GetStockObject(which);
  if (Lookup(stock).kind == Kind::none) {
    Remember(which == StockObject::blackBrush ? Known{stock, Kind::solidBrush, 0, 0}
                                              : Known{stock, Kind::hollowBrush});
  }
  return stock;
}

SurfaceObject RasterSurface::SelectObject(SurfaceObject object) {
  const SurfaceObject previous = device_.SelectObject(object);
  const Known selected = Lookup(object);
  if (IsPen(selected.kind) || IsBrush(selected.kind)) {
    // What the device gives back is of the same type: learnt here, a device's own first
    // pen or brush is known as one when it is put back, though not what it draws.
    const bool pen = IsPen(selected.kind);
    if (Lookup(previous).kind == Kind::none)
      Remember(Known{previous, pen ? Kind::unknownPen : Kind::unknownBrush});
    (pen ? pen_ : brush_) = selected;
  } else if (selected.kind == Kind::font) {
    if (Lookup(previous).kind == Kind::none) Remember(Known{previous, Kind::font});
  } else {
    // Of no type the surface knows: it may have replaced either.
    pen_ = Known{object, Kind::unknownPen};
    brush_ = Known{object, Kind::unknownBrush};
  }
  return previous;
}

void RasterSurface::DeleteObject(SurfaceObject object) {
  device_.DeleteObject(object);
  // The device refuses to delete a selected object; the selection keeps what it draws.
  Forget(object);
}

void RasterSurface::SetPolyFillMode(FillMode mode) {
  fillMode_ = mode;
  device_.SetPolyFillMode(mode);
}

void RasterSurface::SetAdvancedGraphicsMode() {
  advanced_ = true;
  device_.SetAdvancedGraphicsMode();
}

void RasterSurface::SetColourOnColourStretch() { device_.SetColourOnColourStretch(); }

void RasterSurface::SetWorldTransform(const WorldTransform& transform) {
  // The device keeps its transform only in the advanced mode; so does this copy of it.
  if (advanced_) transform_ = transform;
  device_.SetWorldTransform(transform);
}

void RasterSurface::SetTransparentBackground() { device_.SetTransparentBackground(); }

void RasterSurface::SetTextColour(Colour colour) { device_.SetTextColour(colour); }

bool RasterSurface::DrawsItself(bool usesPen, bool usesBrush) {
  if (advanced_ && !(transform_ == WorldTransform{})) return false;
  if (usesPen && (pen_.kind == Kind::unknownPen)) return false;
  if (usesBrush && (brush_.kind == Kind::unknownBrush)) return false;
  if (deviceDrew_) {
    finishDeviceDrawing_();
    deviceDrew_ = false;
  }
  return true;
}

void RasterSurface::Stroke(const PixelPoint* points, int count, bool closed) {
  if (pen_.kind != Kind::pen) return;
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const PixelPoint& from = points[i];
    const PixelPoint& to = points[(i + 1) % count];
    if (pen_.width <= 1) {
      DrawThinLine(canvas_, from.x, from.y, to.x, to.y, pen_.pixel);
    } else {
      DrawWideLine(canvas_, from.x, from.y, to.x, to.y, pen_.width, pen_.pixel);
    }
  }
}

void RasterSurface::FillRect(const Rect& rect, SurfaceObject brush) {
  const Known fill = Lookup(brush);
  if (!IsBrush(fill.kind) || fill.kind == Kind::unknownBrush || !DrawsItself(false, false)) {
    device_.FillRect(rect, brush);
    DeviceDrew();
    return;
  }
  if (fill.kind == Kind::solidBrush) FillCanvasRect(canvas_, rect, fill.pixel);
}

void RasterSurface::Line(int x1, int y1, int x2, int y2) {
  if (!DrawsItself(true, false)) {
    device_.Line(x1, y1, x2, y2);
    DeviceDrew();
    return;
  }
  const PixelPoint ends[2] = {{x1, y1}, {x2, y2}};
  Stroke(ends, 2, false);
}

void RasterSurface::Polyline(const PixelPoint* points, int count) {
  if (!DrawsItself(true, false)) {
    device_.Polyline(points, count);
    DeviceDrew();
    return;
  }
  if (count >= 2) Stroke(points, count, false);
}

void RasterSurface::Polygon(const PixelPoint* points, int count) {
  if (!DrawsItself(true, true)) {
    device_.Polygon(points, count);
    DeviceDrew();
    return;
  }
  if (count < 2) return;
  if (brush_.kind == Kind::solidBrush)
    polygons_.Fill(canvas_, points, count, fillMode_ == FillMode::winding, brush_.pixel);
  Stroke(points, count, true);
}

void RasterSurface::Ellipse(const Rect& box) {
  if (!DrawsItself(true, true)) {
    device_.Ellipse(box);
    DeviceDrew();
    return;
  }
  if (brush_.kind == Kind::solidBrush) FillEllipse(canvas_, box, brush_.pixel);
  if (pen_.kind == Kind::pen) DrawEllipseOutline(canvas_, box, pen_.width, pen_.pixel);
}

void RasterSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  if (!DrawsItself(true, false)) {
    device_.Arc(box, xStart, yStart, xEnd, yEnd);
    DeviceDrew();
    return;
  }
  if (pen_.kind == Kind::pen)
    DrawArc(canvas_, box, xStart, yStart, xEnd, yEnd, pen_.width, pen_.pixel);
}

void RasterSurface::BeginBitmapCopies() { device_.BeginBitmapCopies(); }

void RasterSurface::StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) {
  device_.StretchBitmap(bitmap, dest, op);
  DeviceDrew();
}

void RasterSurface::EndBitmapCopies() { device_.EndBitmapCopies(); }

Rect RasterSurface::MeasureText(std::string_view text) { return device_.MeasureText(text); }

void RasterSurface::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  device_.DrawText(text, box, align);
  DeviceDrew();
}

}  // namespace quill
