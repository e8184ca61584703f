/*
 * Draws shapes by one of two routes. A shape call asks DrawsItself whether the canvas can take it:
 * if so, the raster functions write the pixels, otherwise DrawOnDevice repeats the call on the
 * device with matching objects selected. Text and bitmaps go to the device either way. deviceDrew_
 * joins the routes: device drawing sets it, and the next canvas write then waits for the device to
 * finish, which keeps shapes in calling order. The selected pen and brush are ids into one object
 * table.
 */
#include "draw/raster_surface.h"

#include "raster/ellipses.h"
#include "raster/lines.h"
#include "raster/span_fill.h"

namespace quill {
namespace {

// A colour (0x00BBGGRR) as a 32-bit DIB holds it: blue, green, red, zero.
std::uint32_t CanvasPixel(Colour colour) {
  // Red and blue change places: 0x00112233 becomes 0x00332211.
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

RasterSurface::RasterSurface(DrawingSurface& device, const PixelCanvas& canvas,
                             void (*finishDeviceDrawing)())
    : device_(device), canvas_(canvas), finishDeviceDrawing_(finishDeviceDrawing) {
  const SurfaceObject black = device_.GetStockObject(StockObject::blackBrush);
  const SurfaceObject hollow = device_.GetStockObject(StockObject::hollowBrush);
  blackBrush_ = objects_.Add(Object{Kind::solidBrush, 0, 0, 0, black, true});
  hollowBrush_ = objects_.Add(Object{Kind::hollowBrush, 0, 0, 0, hollow, true});
  // What the device has selected, learnt by selecting something else for a moment: a shape
  // drawn with it, before the caller selects its own, is the device's to draw.
  const SurfaceObject firstBrush = device_.SelectObject(hollow);
  device_.SelectObject(firstBrush);
  const SurfaceObject probe = device_.CreateNullPen();
  const SurfaceObject firstPen = device_.SelectObject(probe);
  // The first pen goes back before the probe is deleted, so the probe is no longer selected when
  // it goes.
  device_.SelectObject(firstPen);
  device_.DeleteObject(probe);
  pen_ = objects_.Add(Object{Kind::devicePen, 0, 0, 0, firstPen, true});
  brush_ = objects_.Add(Object{Kind::deviceBrush, 0, 0, 0, firstBrush, true});
}

// Closes copies the caller left open, so that the device's begin call still gets its matching end.
RasterSurface::~RasterSurface() {
  if (deviceCopying_) device_.EndBitmapCopies();
}

// Looking the font up first keeps repeated selections from adding an entry each time; it also
// finds fonts made by CreateFont, so the caller gets back the id it already knows.
SurfaceObject RasterSurface::DeviceFont(SurfaceObject font) {
  if (font == 0) return 0;
  const SurfaceObject known =
      objects_.FindIf([&](const Object& o) { return o.kind == Kind::font && o.device == font; });
  return known ? known : objects_.Add(Object{Kind::font, 0, 0, 0, font, true});
}

bool RasterSurface::IsPen(Kind kind) {
  return kind == Kind::pen || kind == Kind::nullPen || kind == Kind::devicePen;
}

bool RasterSurface::IsBrush(Kind kind) {
  return kind == Kind::solidBrush || kind == Kind::hollowBrush || kind == Kind::deviceBrush;
}

SurfaceObject RasterSurface::CreateSolidBrush(Colour colour) {
  ++live_;
  // The device field stays 0, which is how DeviceObject tells a brush made here from the stock
  // black one.
  return objects_.Add(Object{Kind::solidBrush, 0, colour & 0xFFFFFF, CanvasPixel(colour)});
}

SurfaceObject RasterSurface::CreatePen(int width, Colour colour) {
  ++live_;
  return objects_.Add(Object{Kind::pen, width, colour & 0xFFFFFF, CanvasPixel(colour)});
}

SurfaceObject RasterSurface::CreateNullPen() {
  ++live_;
  return objects_.Add(Object{Kind::nullPen});
}

SurfaceObject RasterSurface::CreateFont(const FontRequest& request) {
  const SurfaceObject font = device_.CreateFont(request);
  // Not counted in live_, and DeleteObject likewise leaves the count alone for fonts.
  return font == 0 ? 0 : objects_.Add(Object{Kind::font, 0, 0, 0, font, false});
}

SurfaceObject RasterSurface::GetStockObject(StockObject which) {
  return which == StockObject::blackBrush ? blackBrush_ : hollowBrush_;
}

// Selecting a pen or brush only records its id; the device hears of it when DrawOnDevice needs it.
// A font is selected on the device at once, and the device's previous font is translated to an id
// of this table. An unknown id changes nothing and returns 0.
SurfaceObject RasterSurface::SelectObject(SurfaceObject id) {
  const Object* object = objects_.Find(id);
  if (!object) return 0;
  SurfaceObject* selected = nullptr;
  if (IsPen(object->kind)) selected = &pen_;
  if (IsBrush(object->kind)) selected = &brush_;
  if (selected) {
    const SurfaceObject previous = *selected;
    *selected = id;
    return previous;
  }
  return DeviceFont(device_.SelectObject(object->device));
}

void RasterSurface::DeleteObject(SurfaceObject id) {
  Object* object = objects_.Find(id);
  // Refusing the selected pen and brush keeps pen_ and brush_ pointing at live entries, which the
  // drawing methods rely on when they dereference Find without a null check.
  if (!object || object->permanent || id == pen_ || id == brush_) {
    ++failedDeletes_;
    return;
  }
  if (object->kind == Kind::font) {
    device_.DeleteObject(object->device);
  } else {
    --live_;
  }
  objects_.Free(id);
}

void RasterSurface::SetPolyFillMode(FillMode mode) {
  // Kept here for polygons filled in the canvas and passed on for those the device draws.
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

// The refusals come first, so the wait for the device happens only when the canvas is really about
// to be written. Clearing the flag spares a run of canvas shapes from waiting again.
bool RasterSurface::DrawsItself(bool usesPen, bool usesBrush) {
  if (advanced_ && !(transform_ == WorldTransform{})) return false;
  if (usesPen && objects_.Find(pen_)->kind == Kind::devicePen) return false;
  if (usesBrush && objects_.Find(brush_)->kind == Kind::deviceBrush) return false;
  if (deviceDrew_) {
    finishDeviceDrawing_();
    deviceDrew_ = false;
  }
  return true;
}

SurfaceObject RasterSurface::DeviceObject(const Object& object, bool& made) {
  made = false;
  switch (object.kind) {
    case Kind::pen:
      made = true;
      return device_.CreatePen(object.width, object.colour);
    case Kind::nullPen:
      made = true;
      return device_.CreateNullPen();
    case Kind::solidBrush:
      if (object.device) return object.device;  // the stock black brush
      made = true;
      return device_.CreateSolidBrush(object.colour);
    default:
      // Hollow brushes and the device's first pen and brush already have a device object, which
      // the caller must not delete.
      return object.device;
  }
}

// Selects, draws, then puts the old objects back before deleting the made ones, so that nothing is
// deleted while selected. Restoring them also leaves the device with the pen and brush it had
// before the call.
template <typename Draw>
void RasterSurface::DrawOnDevice(bool usesPen, bool usesBrush, Draw draw) {
  bool penMade = false, brushMade = false;
  SurfaceObject pen = 0, brush = 0, oldPen = 0, oldBrush = 0;
  if (usesPen) {
    pen = DeviceObject(*objects_.Find(pen_), penMade);
    oldPen = device_.SelectObject(pen);
  }
  if (usesBrush) {
    brush = DeviceObject(*objects_.Find(brush_), brushMade);
    oldBrush = device_.SelectObject(brush);
  }
  draw();
  if (usesBrush) {
    device_.SelectObject(oldBrush);
    if (brushMade) device_.DeleteObject(brush);
  }
  if (usesPen) {
    device_.SelectObject(oldPen);
    if (penMade) device_.DeleteObject(pen);
  }
  deviceDrew_ = true;
}

// Draws each segment by itself. With three points, a closed path has three segments, the last from
// point 2 back to point 0 through the modulo, and an open one has two. A null pen draws nothing.
void RasterSurface::Stroke(const PixelPoint* points, int count, bool closed) {
  const Object& pen = *objects_.Find(pen_);
  if (pen.kind != Kind::pen) return;
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const PixelPoint& from = points[i];
    const PixelPoint& to = points[(i + 1) % count];
    // Width 0 counts as one pixel; PenCache asks for it when the scaled width rounds down to
    // nothing.
    if (pen.width <= 1) {
      DrawThinLine(canvas_, from.x, from.y, to.x, to.y, pen.pixel);
    } else {
      DrawWideLine(canvas_, from.x, from.y, to.x, to.y, pen.width, pen.pixel);
    }
  }
}

void RasterSurface::FillRect(const Rect& rect, SurfaceObject id) {
  const Object* brush = objects_.Find(id);
  // An unknown id, a pen or a hollow brush paints nothing.
  if (!brush || !IsBrush(brush->kind) || brush->kind == Kind::hollowBrush) return;
  // The brush comes as an argument, so the selected pen and brush have no say in the route; only a
  // transform can send a solid fill to the device.
  if (brush->kind == Kind::solidBrush && DrawsItself(false, false)) {
    FillCanvasRect(canvas_, rect, brush->pixel);
    return;
  }
  bool made = false;
  const SurfaceObject deviceBrush = DeviceObject(*brush, made);
  device_.FillRect(rect, deviceBrush);
  if (made) device_.DeleteObject(deviceBrush);
  deviceDrew_ = true;
}

void RasterSurface::Line(int x1, int y1, int x2, int y2) {
  if (!DrawsItself(true, false)) {
    DrawOnDevice(true, false, [&] { device_.Line(x1, y1, x2, y2); });
    return;
  }
  const PixelPoint ends[2] = {{x1, y1}, {x2, y2}};
  Stroke(ends, 2, false);
}

void RasterSurface::Polyline(const PixelPoint* points, int count) {
  if (!DrawsItself(true, false)) {
    DrawOnDevice(true, false, [&] { device_.Polyline(points, count); });
    return;
  }
  if (count >= 2) Stroke(points, count, false);
}

void RasterSurface::Polygon(const PixelPoint* points, int count) {
  if (!DrawsItself(true, true)) {
    DrawOnDevice(true, true, [&] { device_.Polygon(points, count); });
    return;
  }
  // Two points are enough here: nothing is enclosed, but the outline still runs there and back.
  if (count < 2) return;
  const Object& brush = *objects_.Find(brush_);
  // The fill goes first so that the outline lies on top of it.
  if (brush.kind == Kind::solidBrush)
    polygons_.Fill(canvas_, points, count, fillMode_ == FillMode::winding, brush.pixel);
  Stroke(points, count, true);
}

void RasterSurface::Ellipse(const Rect& box) {
  if (!DrawsItself(true, true)) {
    DrawOnDevice(true, true, [&] { device_.Ellipse(box); });
    return;
  }
  const Object& brush = *objects_.Find(brush_);
  const Object& pen = *objects_.Find(pen_);
  // Fill before outline, as for polygons; a hollow brush or null pen skips its half.
  if (brush.kind == Kind::solidBrush) FillEllipse(canvas_, box, brush.pixel);
  if (pen.kind == Kind::pen) DrawEllipseOutline(canvas_, box, pen.width, pen.pixel);
}

void RasterSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  if (!DrawsItself(true, false)) {
    DrawOnDevice(true, false, [&] { device_.Arc(box, xStart, yStart, xEnd, yEnd); });
    return;
  }
  const Object& pen = *objects_.Find(pen_);
  if (pen.kind == Kind::pen)
    DrawArc(canvas_, box, xStart, yStart, xEnd, yEnd, pen.width, pen.pixel);
}

// The device's copies need a memory surface of their own, which costs more to make than a
// figure without pictures costs to draw: it is made at the first picture.
void RasterSurface::BeginBitmapCopies() { copying_ = true; }

void RasterSurface::StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) {
  // The first bitmap after BeginBitmapCopies opens the device's copies, and later ones reuse them.
  // A bitmap outside such a pair goes straight to the device.
  if (copying_ && !deviceCopying_) {
    device_.BeginBitmapCopies();
    deviceCopying_ = true;
  }
  device_.StretchBitmap(bitmap, dest, op);
  deviceDrew_ = true;
}

void RasterSurface::EndBitmapCopies() {
  copying_ = false;
  // Without a bitmap since the begin call, the device was never told of one and needs no end call.
  if (!deviceCopying_) return;
  device_.EndBitmapCopies();
  deviceCopying_ = false;
}

// Measuring leaves deviceDrew_ alone because it puts no pixels on the canvas.
Rect RasterSurface::MeasureText(std::string_view text) { return device_.MeasureText(text); }

void RasterSurface::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  device_.DrawText(text, box, align);
  deviceDrew_ = true;
}

}  // namespace quill
