#pragma once
// A drawing surface over a device whose picture is a 32-bit canvas in memory: it draws
// rectangles, lines, outlines, polygons, ellipses and arcs into the canvas itself and hands
// text and bitmaps to the device, which draws into the same pixels.
//
// A device's own drawing of wide pens and curves can cost a hundred times what writing the
// pixels does (Wine turns each wide ellipse into regions), and even making and selecting its
// pens costs more than drawing the limbs with them; a figure is drawn twenty times a second.
// So pens and brushes are this surface's own, made and released here without the device;
// fonts are the device's, made and selected there. The pictures look the same as the
// device's to within its rounding: solid colours, round pen ends and joins, the same fill
// rules. A shape drawn under a world transform goes to the device, with pens and brushes
// made there for that one call; a shape drawn with the pen or brush the device had selected
// at first (which this surface never saw made) goes to the device as it is.

#include <cstdint>

#include "draw/drawing_surface.h"
#include "draw/surface_object_table.h"
#include "raster/pixel_canvas.h"
#include "raster/polygon_fill.h"

namespace quill {

class RasterSurface final : public DrawingSurface {
 public:
  // The canvas must be the device's own pixels. finishDeviceDrawing returns once everything
  // the device was asked to draw is in them (GdiFlush); it is called before the surface
  // writes to the canvas after the device has drawn.
  RasterSurface(DrawingSurface& device, const PixelCanvas& canvas, void (*finishDeviceDrawing)());
  ~RasterSurface() override;
  RasterSurface(const RasterSurface&) = delete;
  RasterSurface& operator=(const RasterSurface&) = delete;

  // Pens and brushes made here and not yet deleted (fonts are counted by the device).
  int LiveObjects() const { return live_; }
  // Deletions refused: an object still selected, a stock object, the device's own, or one
  // deleted already. A correct caller makes none.
  int FailedDeletes() const { return failedDeletes_; }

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
  enum class Kind {
    free,
    pen,          // solid, of a width and colour
    nullPen,      // draws nothing
    solidBrush,   // fills with a colour
    hollowBrush,  // fills nothing
    devicePen,    // what the device had selected at first: only the device draws with them
    deviceBrush,
    font,  // the device's: made here and deleted with the object, or one it had
  };
  struct Object {
    Kind kind = Kind::free;
    int width = 0;             // pens
    Colour colour = 0;         // solid pens and brushes
    std::uint32_t pixel = 0;   // the colour as the canvas holds it
    SurfaceObject device = 0;  // the device's own object, for those that are one
    bool permanent = false;    // stock and device objects this surface never deletes
  };

  // The id standing for one of the device's fonts, added the first time it is seen.
  SurfaceObject DeviceFont(SurfaceObject font);
  static bool IsPen(Kind kind);
  static bool IsBrush(Kind kind);

  // True when a shape may be drawn into the canvas: no world transform in force and the
  // pen and brush it uses this surface's own. Finishes the device's drawing first.
  bool DrawsItself(bool usesPen, bool usesBrush);
  // Draws a shape on the device with the selected pen and brush, made there for the call.
  template <typename Draw>
  void DrawOnDevice(bool usesPen, bool usesBrush, Draw draw);
  // The device's object drawing like ours, made for one call; made is set when it was
  // made and must be deleted.
  SurfaceObject DeviceObject(const Object& object, bool& made);
  // The pen's outline of a path through the points, closed or not.
  void Stroke(const PixelPoint* points, int count, bool closed);

  DrawingSurface& device_;
  PixelCanvas canvas_;
  void (*finishDeviceDrawing_)();
  bool deviceDrew_ = false;
  SurfaceObjectTable<Object> objects_;
  SurfaceObject pen_ = 0;
  SurfaceObject brush_ = 0;
  SurfaceObject blackBrush_ = 0;
  SurfaceObject hollowBrush_ = 0;
  int live_ = 0;
  int failedDeletes_ = 0;
  FillMode fillMode_ = FillMode::alternate;
  bool advanced_ = false;
  WorldTransform transform_;
  bool copying_ = false;        // between BeginBitmapCopies and EndBitmapCopies
  bool deviceCopying_ = false;  // the device's copies begun, at the first bitmap
  PolygonFill polygons_;
};

}  // namespace quill
