#pragma once
// A DrawingSurface for tests: it draws nothing, records every call in order with its
// arguments, and keeps the state a real device context would (selections, modes, the world
// transform, the live drawing objects), so a test can check geometry to the pixel and check
// that a drawing call released everything it made and put every selection back.
//
// What each record holds (fields not listed stay empty or 0):
//
//   name                     ints                              other fields
//   "CreateSolidBrush"       {colour}                          object = the new brush
//   "CreatePen"              {width, colour}                   object = the new pen
//   "CreateNullPen"          {}                                object = the new pen
//   "CreateFont"             {height, weight}                  object = the new font
//   "GetStockObject"         {int(StockObject)}                object = the stock brush
//   "SelectObject"           {previous}                        object = the one selected
//   "DeleteObject"           {}                                object
//   "SetPolyFillMode"        {int(FillMode)}
//   "SetAdvancedGraphicsMode", "SetColourOnColourStretch", "SetTransparentBackground",
//   "BeginBitmapCopies", "EndBitmapCopies"  {}
//   "SetWorldTransform"      {}                                transform
//   "SetTextColour"          {colour}
//   "FillRect"               {}                                rect, object = the brush
//   "Line"                   {x1, y1, x2, y2}                  pen, brush
//   "Polyline", "Polygon"    {}                                points, pen, brush
//   "Ellipse"                {}                                rect, pen, brush
//   "Arc"                    {xStart, yStart, xEnd, yEnd}      rect, pen, brush
//   "StretchBitmap"          {int(RasterOp)}                   rect, bitmap, transform
//   "MeasureText"            {font height}                     text, rect = the result
//   "DrawText"               {int(TextAlign), font height, text colour}  text, rect, font
//
// pen and brush are the objects selected when a drawing call was made; Object(id) describes
// them. Text is measured with a fixed metric: every line is `font height` pixels high and
// trunc(0.6 x height) pixels wide per character; lines break only at "\r\n".
//
// Anything a device context would refuse or leak through (selecting a deleted or unknown
// object, deleting a selected one, deleting twice, copying bitmaps outside Begin/End,
// nesting Begin) is not fatal: it is added to Misuses(), which a test expects to be empty.

#include <cstddef>
#include <string>
#include <vector>

#include "draw/drawing_surface.h"

namespace quill::test {

struct SurfaceCall {
  std::string name;
  std::vector<int> ints;
  std::vector<PixelPoint> points;
  Rect rect;
  std::string text;
  SurfaceObject object = 0;
  SurfaceObject pen = 0;
  SurfaceObject brush = 0;
  SurfaceObject font = 0;
  WorldTransform transform;
  const DrawingObject* bitmap = nullptr;
};

enum class ObjectType { pen, brush, font };

struct RecordedObject {
  ObjectType type = ObjectType::pen;
  std::string what;    // "solid pen", "null pen", "solid brush", "black brush", "hollow
                       // brush", "font", or "initial pen" / "initial brush" / "initial font"
  Colour colour = 0;   // solid pens and brushes
  int width = 0;       // solid pens
  FontRequest font;    // fonts
  bool stock = false;  // stock and initial objects are never counted nor deleted
  bool deleted = false;
};

// A bitmap of a given size to hand to StretchBitmap or put in a FigureBitmap.
class TestBitmap : public DrawingObject {
 public:
  TestBitmap(int width, int height) : width(width), height(height) {}
  int width;
  int height;
};

class RecordingSurface : public DrawingSurface {
 public:
  RecordingSurface();

  // What was recorded, in call order.
  const std::vector<SurfaceCall>& Calls() const { return calls_; }
  // The calls of one name, in order (copies, so a test may keep them).
  std::vector<SurfaceCall> CallsNamed(const std::string& name) const;
  // The calls that draw pixels: FillRect, Line, Polyline, Polygon, Ellipse, Arc,
  // StretchBitmap, DrawText.
  std::vector<SurfaceCall> DrawingCalls() const;
  // Forgets the recorded calls and misuses but keeps every object and selection, so a test
  // can warm up, clear, then look at one more call.
  void ClearCalls();

  // Objects created and not yet deleted (stock objects excluded), plus an open bitmap-copy
  // memory surface.
  int LiveObjects() const;
  const RecordedObject& Object(SurfaceObject id) const;

  SurfaceObject SelectedPen() const { return selectedPen_; }
  SurfaceObject SelectedBrush() const { return selectedBrush_; }
  SurfaceObject SelectedFont() const { return selectedFont_; }
  SurfaceObject InitialPen() const { return initialPen_; }
  SurfaceObject InitialBrush() const { return initialBrush_; }
  SurfaceObject InitialFont() const { return initialFont_; }
  // True when the pen, brush and font selected are the ones the surface started with.
  bool SelectionsRestored() const;

  const WorldTransform& Transform() const { return transform_; }
  FillMode PolyFillMode() const { return fillMode_; }
  bool AdvancedGraphicsMode() const { return advanced_; }
  bool ColourOnColourStretch() const { return colourOnColour_; }
  bool TransparentBackground() const { return transparent_; }
  Colour TextColour() const { return textColour_; }

  const std::vector<std::string>& Misuses() const { return misuses_; }

  // The fixed text metric, also usable by tests to predict sizes.
  static int TextWidth(std::string_view line, int fontHeight);
  static Rect MeasureWith(std::string_view text, int fontHeight);
  // The height of the font selected at first.
  static constexpr int kInitialFontHeight = 16;

  SurfaceObject CreateSolidBrush(Colour colour) override;
  SurfaceObject CreatePen(int width, Colour colour) override;
  SurfaceObject CreateNullPen() override;
  SurfaceObject CreateFont(const FontRequest& request) override;
  SurfaceObject GetStockObject(StockObject which) override;
  SurfaceObject SelectObject(SurfaceObject object) override;
  void DeleteObject(SurfaceObject object) override;

  void SetPolyFillMode(FillMode mode) override;
  void SetAdvancedGraphicsMode() override;
  void SetColourOnColourStretch() override;
  void SetWorldTransform(const WorldTransform& transform) override;
  void SetTransparentBackground() override;
  void SetTextColour(Colour colour) override;

  void FillRect(const Rect& rect, SurfaceObject brush) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const PixelPoint* points, int count) override;
  void Polygon(const PixelPoint* points, int count) override;
  void Ellipse(const Rect& box) override;
  void Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) override;

  void BeginBitmapCopies() override;
  void StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) override;
  void EndBitmapCopies() override;

  Rect MeasureText(std::string_view text) override;
  void DrawText(std::string_view text, const Rect& box, TextAlign align) override;

 private:
  SurfaceObject Add(RecordedObject object);
  SurfaceCall& Record(const std::string& name, std::vector<int> ints = {});
  SurfaceCall& RecordDrawing(const std::string& name, std::vector<int> ints = {});
  bool Known(SurfaceObject id) const { return id >= 1 && id <= objects_.size(); }
  int SelectedFontHeight() const;
  void Misuse(const std::string& what) { misuses_.push_back(what); }

  std::vector<RecordedObject> objects_;  // object id i is objects_[i - 1]
  std::vector<SurfaceCall> calls_;
  std::vector<std::string> misuses_;
  SurfaceObject initialPen_ = 0, initialBrush_ = 0, initialFont_ = 0;
  SurfaceObject selectedPen_ = 0, selectedBrush_ = 0, selectedFont_ = 0;
  SurfaceObject stockBlack_ = 0, stockHollow_ = 0;
  WorldTransform transform_;
  FillMode fillMode_ = FillMode::alternate;
  bool advanced_ = false;
  bool colourOnColour_ = false;
  bool transparent_ = false;
  Colour textColour_ = 0;
  bool copying_ = false;
};

}  // namespace quill::test
