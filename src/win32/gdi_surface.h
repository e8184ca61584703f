#pragma once
// The drawing surface over a GDI device context: a memory DC with a DIB section selected, or
// a window DC. The DC belongs to the caller. The surface counts the drawing objects it
// creates and deletes, because GetGuiResources reports nothing under Wine and a leak must
// still show in the tests.

#include "win32/windows_api.h"

#include "draw/drawing_surface.h"

namespace quill {

class GdiSurface : public DrawingSurface {
 public:
  explicit GdiSurface(HDC dc);
  ~GdiSurface() override;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;

  HDC Dc() const { return dc_; }
  // Pens, brushes and fonts created and not yet deleted, plus the bitmap-copy memory DC
  // while it is open.
  int LiveObjects() const { return live_; }
  // Deletions that GDI refused or that would have left a dangling selection (an object still
  // selected, a stock object, a failed delete); a correct caller makes none.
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
  SurfaceObject Created(HGDIOBJ object);
  bool IsSelected(HGDIOBJ object) const;

  HDC dc_;
  HDC copyDc_ = nullptr;  // open between BeginBitmapCopies and EndBitmapCopies
  int live_ = 0;
  int failedDeletes_ = 0;
};

}  // namespace quill
