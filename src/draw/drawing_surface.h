#pragma once
// The GDI-level drawing operations the portable renderer, captions and parade draw through.
// Integer pixels, y downward. The Windows implementation is GDI; the test one records every
// call with its arguments. Objects are created, selected, deselected and deleted exactly as
// with GDI, so what a frame creates and releases is the same in tests as on Windows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "body/body.h"
#include "geometry/pixel_geometry.h"

namespace quill {

// A pen, brush, font or bitmap of a surface; 0 is none.
using SurfaceObject = std::uintptr_t;

enum class StockObject { blackBrush, hollowBrush };
enum class FillMode { alternate, winding };
// SRCCOPY, SRCAND, SRCPAINT and SRCINVERT.
enum class RasterOp { copy, andSource, orSource, xorSource };

struct FontRequest {
  int height = 0;
  int weight = 700;
};

// Horizontal placement for DrawText; the text is never clipped and never wrapped.
enum class TextAlign { left, centre };

// A 2 x 3 affine transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct WorldTransform {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  bool operator==(const WorldTransform&) const = default;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Objects. SelectObject returns the object of the same type that was selected before.
  virtual SurfaceObject CreateSolidBrush(Colour colour) = 0;
  virtual SurfaceObject CreatePen(int width, Colour colour) = 0;  // solid
  virtual SurfaceObject CreateNullPen() = 0;
  virtual SurfaceObject CreateFont(const FontRequest& request) = 0;
  virtual SurfaceObject GetStockObject(StockObject which) = 0;
  virtual SurfaceObject SelectObject(SurfaceObject object) = 0;
  virtual void DeleteObject(SurfaceObject object) = 0;

  // Modes.
  virtual void SetPolyFillMode(FillMode mode) = 0;
  virtual void SetAdvancedGraphicsMode() = 0;
  virtual void SetColourOnColourStretch() = 0;
  virtual void SetWorldTransform(const WorldTransform& transform) = 0;
  virtual void SetTransparentBackground() = 0;
  virtual void SetTextColour(Colour colour) = 0;

  // Drawing with the selected pen and brush.
  virtual void FillRect(const Rect& rect, SurfaceObject brush) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;  // MoveToEx + LineTo
  virtual void Polyline(const PixelPoint* points, int count) = 0;
  virtual void Polygon(const PixelPoint* points, int count) = 0;
  virtual void Ellipse(const Rect& box) = 0;
  // Counter-clockwise on screen from the radial through (xStart, yStart) to the radial
  // through (xEnd, yEnd).
  virtual void Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) = 0;

  // Bitmaps: stretch the whole of a bitmap (a figure image or its one-bit mask) onto the
  // destination rectangle with a raster operation. The implementation owns the memory
  // surface this needs; BeginBitmapCopies makes it and EndBitmapCopies releases it, so a
  // caller that copies several bitmaps makes one.
  virtual void BeginBitmapCopies() = 0;
  virtual void StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) = 0;
  virtual void EndBitmapCopies() = 0;

  // Text with the selected font. MeasureText is DrawTextA with DT_CALCRECT (lines broken
  // only at "\r\n"); DrawText draws without clipping.
  virtual Rect MeasureText(std::string_view text) = 0;
  virtual void DrawText(std::string_view text, const Rect& box, TextAlign align) = 0;
};

}  // namespace quill
