#pragma once
// A drawing surface that passes every call on to another one and keeps a few rectangles
// holding every pixel those calls can have touched, so that a frame can clear and copy only
// what it drew instead of the whole back buffer.
//
// The rectangle errs on the large side, never the small one: lines, outlines and arcs are
// widened by half the selected pen's width and a pixel or two for the device's rounding, a
// world transform is applied to the corners of what it transforms, and text is taken as wide
// as it measures and half a line taller and wider for glyphs that overhang their cells. What
// it cannot vouch for (more live pens than it can follow) makes the rectangle the whole clip.
// It keeps everything in fixed members: wrapping a surface for one frame allocates nothing.

#include "draw/drawing_surface.h"
#include "draw/drawn_areas.h"

namespace quill {

// What the inner surface holds outside what is drawn through this one.
enum class Outside {
  anything,
  // Black: a fill with black changes nothing there, so it is cut to the bounds so far and
  // adds nothing to them. A figure's box filled with its black background then costs only
  // what the box's limbs touch.
  black,
};

class BoundsTrackingSurface final : public DrawingSurface {
 public:
  // Only pixels inside clip are counted (the view: drawing beyond it lands nowhere).
  BoundsTrackingSurface(DrawingSurface& inner, const Rect& clip,
                        Outside outside = Outside::anything);

  // What was drawn since construction, inside the clip: a few rectangles apart, and the one
  // round them all (an empty one when nothing was drawn).
  DrawnAreas Areas() const;
  Rect Bounds() const;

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
  // Pens alive at once: a figure drawing keeps two, and the device's own is learnt when the
  // first one is selected.
  static constexpr int kPenSlots = 8;
  struct PenWidth {
    SurfaceObject pen = 0;
    int width = 0;
  };

  // Black brushes alive at once: the stock one and a figure's background.
  static constexpr int kBlackBrushSlots = 4;

  void AddPen(SurfaceObject pen, int width);
  bool IsBlackBrush(SurfaceObject brush) const;
  void AddBlackBrush(SurfaceObject brush);
  // Adds the box (in the coordinates the drawing calls use) widened by margin on every side.
  void Add(double left, double top, double right, double bottom, double margin);
  void AddPoints(const PixelPoint* points, int count);
  double StrokeMargin() const;

  DrawingSurface& inner_;
  Rect clip_;
  Outside outside_;
  DrawnAreas areas_;
  bool everything_ = false;  // the bounds can no longer be vouched for
  bool advanced_ = false;    // the world transform applies only in the advanced mode
  WorldTransform transform_;
  PenWidth pens_[kPenSlots];
  SurfaceObject blackBrushes_[kBlackBrushSlots] = {};
  int penWidth_ = 1;  // of the selected pen; a device starts with a one-pixel pen
};

}  // namespace quill
