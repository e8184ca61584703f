#pragma once
// A drawing surface that draws nothing: for the headless parade and timings of the engine
// alone. It hands out object ids and counts the live ones, measures text with a fixed metric
// (trunc(0.6 x height) pixels a character, one font height a line) and never allocates.

#include "draw/drawing_surface.h"

namespace quill {

class NullSurface final : public DrawingSurface {
 public:
  int LiveObjects() const { return live_; }

  SurfaceObject CreateSolidBrush(Colour) override { return Made(); }
  SurfaceObject CreatePen(int, Colour) override { return Made(); }
  SurfaceObject CreateNullPen() override { return Made(); }
  SurfaceObject CreateFont(const FontRequest& request) override;
  SurfaceObject GetStockObject(StockObject which) override;
  SurfaceObject SelectObject(SurfaceObject object) override;
  void DeleteObject(SurfaceObject object) override;

  void SetPolyFillMode(FillMode) override {}
  void SetAdvancedGraphicsMode() override {}
  void SetColourOnColourStretch() override {}
  void SetWorldTransform(const WorldTransform&) override {}
  void SetTransparentBackground() override {}
  void SetTextColour(Colour) override {}

  void FillRect(const Rect&, SurfaceObject) override {}
  void Line(int, int, int, int) override {}
  void Polyline(const PixelPoint*, int) override {}
  void Polygon(const PixelPoint*, int) override {}
  void Ellipse(const Rect&) override {}
  void Arc(const Rect&, int, int, int, int) override {}

  void BeginBitmapCopies() override {}
  void StretchBitmap(const DrawingObject&, const Rect&, RasterOp) override {}
  void EndBitmapCopies() override {}

  Rect MeasureText(std::string_view text) override;
  void DrawText(std::string_view, const Rect&, TextAlign) override {}

 private:
  static constexpr SurfaceObject kFirstMade = 16;  // below are the stock objects
  SurfaceObject Made();

  SurfaceObject next_ = kFirstMade;
  int live_ = 0;
  int fontHeight_ = 16;  // of the font made last: captions select the font they make
};

}  // namespace quill
