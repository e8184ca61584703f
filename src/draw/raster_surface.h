#pragma once
// A drawing surface over a device whose picture is a 32-bit canvas in memory: it draws
// rectangles, lines, outlines, polygons, ellipses and arcs into the canvas itself and hands
// everything else (objects, modes, text, bitmaps) to the device, which draws into the same
// pixels.
//
// A device's own drawing of wide pens and curves can cost a hundred times what writing the
// pixels does (Wine turns each wide ellipse into regions), and a figure is drawn twenty times
// a second. The pictures look the same as the device's to within its rounding: solid
// colours, round pen ends and joins, the same fill rules.
//
// Drawing objects are still the device's, created, selected and deleted there, so a frame
// makes and releases exactly what it would without this surface. The surface remembers what
// each pen and brush it saw created is; a call it cannot vouch for (an object it never saw
// made, a world transform in force) goes to the device unchanged, so every call draws.

#include <cstdint>

#include "draw/drawing_surface.h"
#include "raster/pixel_canvas.h"
#include "raster/polygon_fill.h"

namespace quill {

class RasterSurface final : public DrawingSurface {
 public:
  // The canvas must be the device's own pixels. finishDeviceDrawing returns once everything
  // the device was asked to draw is in them (GdiFlush); it is called before the surface
  // writes to the canvas after the device has drawn.
  RasterSurface(DrawingSurface& device, const PixelCanvas& canvas, void (*finishDeviceDrawing)());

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
    none,         // a free slot
    pen,          // solid, of a width and colour
    nullPen,      // draws nothing
    solidBrush,   // fills with a colour
    hollowBrush,  // fills nothing
    unknownPen,   // a pen the surface did not see made: only the device can draw with it
    unknownBrush,
    font,
  };
  struct Known {
    SurfaceObject object = 0;
    Kind kind = Kind::none;
    int width = 0;            // pens
    std::uint32_t pixel = 0;  // solid pens and brushes, as the canvas holds the colour
  };
  // Objects alive at once: a figure drawing keeps two pens, a null pen and two brushes; the
  // stock brushes, a caption's font and the device's own first selections stay. One made
  // while every slot is taken is simply not known, and drawing with it goes to the device.
  static constexpr int kSlots = 16;

  Known Lookup(SurfaceObject object) const;
  void Remember(const Known& known);
  void Forget(SurfaceObject object);
  static bool IsPen(Kind kind);
  static bool IsBrush(Kind kind);

  // True when the call may draw into the canvas itself: no world transform in force and
  // the pen and brush (when the call uses them) known. Finishes the device's drawing first.
  bool DrawsItself(bool usesPen, bool usesBrush);
  void DeviceDrew() { deviceDrew_ = true; }
  // The pen's outline of a path through the points, closed or not.
  void Stroke(const PixelPoint* points, int count, bool closed);

  DrawingSurface& device_;
  PixelCanvas canvas_;
  void (*finishDeviceDrawing_)();
  bool deviceDrew_ = false;
  Known objects_[kSlots];
  Known pen_{0, Kind::unknownPen};
  Known brush_{0, Kind::unknownBrush};
  FillMode fillMode_ = FillMode::alternate;
  bool advanced_ = false;
  WorldTransform transform_;
  PolygonFill polygons_;
};

}  // namespace quill
