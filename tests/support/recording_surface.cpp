/*
 * Turns surface calls into bookkeeping. The Create methods append to objects_ through Add, Record
 * appends to calls_, and RecordDrawing also stamps the current selections and transform on the
 * entry. Ids are one-based positions in objects_, which never shrinks, so an id can still be
 * looked up after deletion. SelectObject and DeleteObject maintain the selections and deleted
 * flags that later calls are checked against; a breach is noted through Misuse and the call is
 * recorded all the same.
 */
#include "support/recording_surface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quill::test {

namespace {

// DrawingCalls filters by these names, so they must match the strings passed to RecordDrawing
// exactly.
constexpr const char* kDrawingCalls[] = {"FillRect", "Line", "Polyline",      "Polygon",
                                         "Ellipse",  "Arc",  "StretchBitmap", "DrawText"};

// Object returns this for an id that Known rejects, which spares callers a null check.
const RecordedObject kUnknownObject{ObjectType::pen, "unknown", 0, 0, {}, true, true};

}  // namespace

RecordingSurface::RecordingSurface() {
  // The initial objects take ids 1, 2 and 3. They go through Add alone, so the call list starts
  // empty, and are marked stock so LiveObjects skips them.
  initialPen_ = selectedPen_ = Add({ObjectType::pen, "initial pen", 0, 1, {}, true, false});
  initialBrush_ = selectedBrush_ =
      Add({ObjectType::brush, "initial brush", 0xFFFFFF, 0, {}, true, false});
  initialFont_ = selectedFont_ =
      Add({ObjectType::font, "initial font", 0, 0, {kInitialFontHeight, 400}, true, false});
}

std::vector<SurfaceCall> RecordingSurface::CallsNamed(const std::string& name) const {
  std::vector<SurfaceCall> named;
  for (const SurfaceCall& call : calls_) {
    if (call.name == name) named.push_back(call);
  }
  return named;
}

std::vector<SurfaceCall> RecordingSurface::DrawingCalls() const {
  std::vector<SurfaceCall> drawing;
  for (const SurfaceCall& call : calls_) {
    if (std::find(std::begin(kDrawingCalls), std::end(kDrawingCalls), call.name) !=
        std::end(kDrawingCalls)) {
      drawing.push_back(call);
    }
  }
  return drawing;
}

void RecordingSurface::ClearCalls() {
  // copying_ is left as it is, so a copy begun before the clear still needs its EndBitmapCopies.
  calls_.clear();
  misuses_.clear();
}

int RecordingSurface::LiveObjects() const {
  // An open copy counts as one object, so a forgotten EndBitmapCopies shows up as a leak.
  int live = copying_ ? 1 : 0;
  for (const RecordedObject& object : objects_) {
    if (!object.stock && !object.deleted) ++live;
  }
  return live;
}

// The reference points into objects_, so creating another object may invalidate it.
const RecordedObject& RecordingSurface::Object(SurfaceObject id) const {
  return Known(id) ? objects_[id - 1] : kUnknownObject;
}

bool RecordingSurface::SelectionsRestored() const {
  return selectedPen_ == initialPen_ && selectedBrush_ == initialBrush_ &&
         selectedFont_ == initialFont_;
}

int RecordingSurface::TextWidth(std::string_view line, int fontHeight) {
  // The width is truncated per character before multiplying: height 16 gives 48 / 5 = 9, so five
  // characters measure 45. The sign of the height is ignored.
  return static_cast<int>(line.size()) * (std::abs(fontHeight) * 3 / 5);
}

Rect RecordingSurface::MeasureWith(std::string_view text, int fontHeight) {
  if (text.empty()) return {};
  int width = 0;
  int lines = 0;
  std::size_t start = 0;
  // At height 16, "ab\r\ncde" has lines of 18 and 27 pixels, giving a 27 x 32 box. A trailing
  // "\r\n" adds one more, empty line to the height.
  for (;;) {
    std::size_t stop = text.find("\r\n", start);
    std::size_t end = stop == std::string::npos ? text.size() : stop;
    width = std::max(width, TextWidth(text.substr(start, end - start), fontHeight));
    ++lines;
    if (stop == std::string::npos) break;
    start = stop + 2;
  }
  return {0, 0, width, lines * std::abs(fontHeight)};
}

SurfaceObject RecordingSurface::Add(RecordedObject object) {
  objects_.push_back(std::move(object));
  // The size after the push is the new one-based id, which leaves 0 free to mean no object.
  return objects_.size();
}

SurfaceCall& RecordingSurface::Record(const std::string& name, std::vector<int> ints) {
  calls_.push_back({});
  // The returned reference is good only until the next Record, so callers fill in the remaining
  // fields at once.
  SurfaceCall& call = calls_.back();
  call.name = name;
  call.ints = std::move(ints);
  return call;
}

SurfaceCall& RecordingSurface::RecordDrawing(const std::string& name, std::vector<int> ints) {
  SurfaceCall& call = Record(name, std::move(ints));
  // Ids and transform are copied now, so later selections do not change what this entry says.
  call.pen = selectedPen_;
  call.brush = selectedBrush_;
  call.font = selectedFont_;
  call.transform = transform_;
  return call;
}

int RecordingSurface::SelectedFontHeight() const { return Object(selectedFont_).font.height; }

SurfaceObject RecordingSurface::CreateSolidBrush(Colour colour) {
  SurfaceObject id = Add({ObjectType::brush, "solid brush", colour, 0, {}, false, false});
  Record("CreateSolidBrush", {static_cast<int>(colour)}).object = id;
  return id;
}

SurfaceObject RecordingSurface::CreatePen(int width, Colour colour) {
  SurfaceObject id = Add({ObjectType::pen, "solid pen", colour, width, {}, false, false});
  Record("CreatePen", {width, static_cast<int>(colour)}).object = id;
  return id;
}

SurfaceObject RecordingSurface::CreateNullPen() {
  SurfaceObject id = Add({ObjectType::pen, "null pen", 0, 0, {}, false, false});
  Record("CreateNullPen").object = id;
  return id;
}

SurfaceObject RecordingSurface::CreateFont(const FontRequest& request) {
  SurfaceObject id = Add({ObjectType::font, "font", 0, 0, request, false, false});
  Record("CreateFont", {request.height, request.weight}).object = id;
  return id;
}

SurfaceObject RecordingSurface::GetStockObject(StockObject which) {
  // A reference to the cached id: the first request creates the brush and stores it here, later
  // ones return the same id.
  SurfaceObject& stock = which == StockObject::blackBrush ? stockBlack_ : stockHollow_;
  if (stock == 0) {
    stock = which == StockObject::blackBrush
                ? Add({ObjectType::brush, "black brush", 0, 0, {}, true, false})
                : Add({ObjectType::brush, "hollow brush", 0, 0, {}, true, false});
  }
  Record("GetStockObject", {static_cast<int>(which)}).object = stock;
  return stock;
}

SurfaceObject RecordingSurface::SelectObject(SurfaceObject object) {
  // A refused selection leaves the current one in place and returns 0. Known must come first, as
  // it guards the index.
  if (!Known(object) || objects_[object - 1].deleted) {
    Misuse("SelectObject of an unknown or deleted object " + std::to_string(object));
    Record("SelectObject", {0}).object = object;
    return 0;
  }
  SurfaceObject* slot = &selectedPen_;
  switch (objects_[object - 1].type) {
    case ObjectType::pen:
      slot = &selectedPen_;
      break;
    case ObjectType::brush:
      slot = &selectedBrush_;
      break;
    case ObjectType::font:
      slot = &selectedFont_;
      break;
  }
  // Each type has its own slot, and the old id is returned so the caller can select it again.
  // Selecting a first created pen, id 4, returns 1, the initial pen.
  SurfaceObject previous = std::exchange(*slot, object);
  Record("SelectObject", {static_cast<int>(previous)}).object = object;
  return previous;
}

void RecordingSurface::DeleteObject(SurfaceObject object) {
  // Recorded before the checks, so refused deletions appear among the calls too.
  Record("DeleteObject").object = object;
  if (!Known(object)) {
    Misuse("DeleteObject of an unknown object " + std::to_string(object));
    return;
  }
  RecordedObject& recorded = objects_[object - 1];
  // Tested before the selected check, so deleting a stock brush while it is selected is no misuse;
  // deleting an initial object is one even when it is not selected.
  if (recorded.stock) {
    if (object == initialPen_ || object == initialBrush_ || object == initialFont_) {
      Misuse("DeleteObject of the surface's initial " + recorded.what);
    }
    return;  // deleting a stock object is harmless
  }
  if (recorded.deleted) {
    Misuse("DeleteObject twice of " + recorded.what + " " + std::to_string(object));
    return;
  }
  if (object == selectedPen_ || object == selectedBrush_ || object == selectedFont_) {
    Misuse("DeleteObject of the selected " + recorded.what + " " + std::to_string(object));
    return;  // a device context refuses it, so the object stays alive
  }
  // Only the flag changes: erasing the entry would shift the ids of the objects after it.
  recorded.deleted = true;
}

void RecordingSurface::SetPolyFillMode(FillMode mode) {
  fillMode_ = mode;
  Record("SetPolyFillMode", {static_cast<int>(mode)});
}

void RecordingSurface::SetAdvancedGraphicsMode() {
  advanced_ = true;
  Record("SetAdvancedGraphicsMode");
}

void RecordingSurface::SetColourOnColourStretch() {
  colourOnColour_ = true;
  Record("SetColourOnColourStretch");
}

void RecordingSurface::SetWorldTransform(const WorldTransform& transform) {
  // The transform still takes effect after a misuse, so later drawing entries carry it.
  if (!advanced_) Misuse("SetWorldTransform outside advanced graphics mode");
  transform_ = transform;
  Record("SetWorldTransform").transform = transform;
}

void RecordingSurface::SetTransparentBackground() {
  transparent_ = true;
  Record("SetTransparentBackground");
}

void RecordingSurface::SetTextColour(Colour colour) {
  textColour_ = colour;
  Record("SetTextColour", {static_cast<int>(colour)});
}

void RecordingSurface::FillRect(const Rect& rect, SurfaceObject brush) {
  // A bad brush is noted but the fill is recorded anyway. The brush passed in goes to call.object;
  // call.brush holds the selected one, which may differ.
  if (!Known(brush) || objects_[brush - 1].deleted ||
      objects_[brush - 1].type != ObjectType::brush) {
    Misuse("FillRect with something that is not a live brush");
  }
  SurfaceCall& call = RecordDrawing("FillRect");
  call.rect = rect;
  call.object = brush;
}

void RecordingSurface::Line(int x1, int y1, int x2, int y2) {
  RecordDrawing("Line", {x1, y1, x2, y2});
}

void RecordingSurface::Polyline(const PixelPoint* points, int count) {
  // A negative count becomes an empty range instead of one that ends before it starts.
  RecordDrawing("Polyline").points.assign(points, points + std::max(count, 0));
}

void RecordingSurface::Polygon(const PixelPoint* points, int count) {
  RecordDrawing("Polygon").points.assign(points, points + std::max(count, 0));
}

void RecordingSurface::Ellipse(const Rect& box) { RecordDrawing("Ellipse").rect = box; }

void RecordingSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  RecordDrawing("Arc", {xStart, yStart, xEnd, yEnd}).rect = box;
}

void RecordingSurface::BeginBitmapCopies() {
  if (copying_) Misuse("BeginBitmapCopies while copies are already begun");
  // A flag, not a depth: after a nested begin, the first EndBitmapCopies closes the copy.
  copying_ = true;
  Record("BeginBitmapCopies");
}

void RecordingSurface::StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) {
  if (!copying_) Misuse("StretchBitmap outside BeginBitmapCopies/EndBitmapCopies");
  SurfaceCall& call = RecordDrawing("StretchBitmap", {static_cast<int>(op)});
  call.rect = dest;
  // Only the address is kept, so the bitmap must outlive any use of this pointer.
  call.bitmap = &bitmap;
}

void RecordingSurface::EndBitmapCopies() {
  if (!copying_) Misuse("EndBitmapCopies without BeginBitmapCopies");
  copying_ = false;
  Record("EndBitmapCopies");
}

Rect RecordingSurface::MeasureText(std::string_view text) {
  Rect size = MeasureWith(text, SelectedFontHeight());
  // Uses Record, not RecordDrawing, as measuring draws nothing; the entry therefore has no pen,
  // brush or font.
  SurfaceCall& call = Record("MeasureText", {SelectedFontHeight()});
  call.text = std::string(text);
  call.rect = size;
  return size;
}

void RecordingSurface::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  // The font height and text colour are stored as numbers, so a test can read them without looking
  // up the font.
  SurfaceCall& call = RecordDrawing(
      "DrawText", {static_cast<int>(align), SelectedFontHeight(), static_cast<int>(textColour_)});
  call.text = std::string(text);
  call.rect = box;
}

}  // namespace quill::test
