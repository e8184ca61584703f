#pragma once
// What each kind of drawing costs on a surface, in the units the drawing budget weighs: a
// call, a pixel a stroke touches, a pixel a fill covers, a row an edge of a fill crosses, an
// outline point, a pixel of a picture copied (straight and turned). Each figure is the
// difference between a large and a tiny case of the same call, so the call's own cost drops
// out. Shared by the Windows timing and the native one over Cairo.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "draw/bitmap_maker.h"
#include "draw/drawing_surface.h"

namespace quill::bench {

// Milliseconds per call of the function it is given.
using TimePerCallMs = std::function<double(const std::function<void()>&)>;

struct MeasuredCosts {
  double callNs = 0;          // the dearest of a tiny line, curve, fill, outline and copy
  double strokePixelNs = 0;   // the dearest of thin and wide lines and curves
  double fillPixelNs = 0;     // the dearer of polygons and ellipses
  double edgeRowNs = 0;       // a fill's edge crossing one row
  double pointNs = 0;         // one point of an outline that is filled and drawn
  double picturePixelNs = 0;  // a pixel read or covered by a copy, turned or not
};

inline MeasuredCosts MeasureDrawingCosts(DrawingSurface& surface, BitmapMaker& maker,
                                         const TimePerCallMs& timePerCall) {
  constexpr double kPi = 3.14159265358979323846;
  MeasuredCosts costs;
  const auto report = [](const char* what, double ms, double units, const char* unit) {
    std::printf("  %-46s %9.4f ms  %9.3f ns per %s\n", what, ms, ms * 1e6 / units, unit);
  };

  const SurfaceObject thin = surface.CreatePen(1, 0x00FFFFFF);
  const SurfaceObject wide = surface.CreatePen(40, 0x0000FFFF);
  const SurfaceObject nullPen = surface.CreateNullPen();
  const SurfaceObject brush = surface.CreateSolidBrush(0x00FF8000);
  const SurfaceObject hollow = surface.GetStockObject(StockObject::hollowBrush);
  const SurfaceObject savedPen = surface.SelectObject(thin);
  const SurfaceObject savedBrush = surface.SelectObject(hollow);
  surface.SetAdvancedGraphicsMode();
  surface.SetColourOnColourStretch();
  surface.SetPolyFillMode(FillMode::winding);

  // Calls that draw next to nothing.
  std::printf("per call\n");
  const double line = timePerCall([&] { surface.Line(100, 100, 101, 100); });
  report("a one-pixel line", line, 1, "call");
  const double curve = timePerCall([&] { surface.Ellipse({100, 100, 103, 103}); });
  report("a three-pixel circle outline", curve, 1, "call");
  surface.SelectObject(nullPen);
  surface.SelectObject(brush);
  const PixelPoint tiny[] = {{100, 100}, {102, 100}, {101, 102}};
  const double fill = timePerCall([&] { surface.Polygon(tiny, 3); });
  report("a three-point fill", fill, 1, "call");
  const double disc = timePerCall([&] { surface.Ellipse({100, 100, 103, 103}); });
  report("a three-pixel disc", disc, 1, "call");
  costs.callNs = std::max({line, curve, fill, disc}) * 1e6;

  std::printf("strokes\n");
  surface.SelectObject(hollow);
  surface.SelectObject(thin);
  const double thinLine = timePerCall([&] { surface.Line(100, 50, 1100, 1050); }) - line;
  report("a thin line 1414 long", thinLine, 1414, "pixel");
  surface.SelectObject(wide);
  const double wideLine = timePerCall([&] { surface.Line(100, 500, 1100, 600); }) - line;
  report("a line 1005 long, 40 wide", wideLine, 1005 * 40 + 40 * 40, "pixel");
  const double wideCircle = timePerCall([&] { surface.Ellipse({460, 40, 1460, 1040}); }) - curve;
  report("a circle 1000 across, 40 wide", wideCircle, kPi * 1000 * 40 + 40 * 40, "pixel");
  const double wideArc = timePerCall([&] {
                           surface.Arc({460, 40, 1460, 1040}, 1460, 540, 460, 540);
                         }) -
                         curve;
  report("half that circle as an arc", wideArc, kPi * 500 * 40 + 40 * 40, "pixel");
  costs.strokePixelNs =
      std::max({thinLine / 1414, wideLine / (1005 * 40 + 1600),
                wideCircle / (kPi * 1000 * 40 + 1600), wideArc / (kPi * 500 * 40 + 1600)}) *
      1e6;

  std::printf("fills\n");
  surface.SelectObject(nullPen);
  surface.SelectObject(brush);
  const PixelPoint square[] = {{400, 40}, {1400, 40}, {1400, 1040}, {400, 1040}};
  const double squareFill = timePerCall([&] { surface.Polygon(square, 4); }) - fill;
  report("a square 1000 a side", squareFill, 1e6, "pixel");
  const double discFill = timePerCall([&] { surface.Ellipse({400, 40, 1400, 1040}); }) - disc;
  report("a disc 1000 across", discFill, kPi * 500 * 500, "pixel");
  costs.fillPixelNs = std::max(squareFill / 1e6, discFill / (kPi * 500 * 500)) * 1e6;
  // Fifty slivers 1000 rows tall: what a fill spends on its edges however little it covers.
  std::vector<PixelPoint> comb;
  for (int i = 0; i < 50; ++i) {
    comb.push_back({400 + 20 * i, 1040});
    comb.push_back({401 + 20 * i, 40});
    comb.push_back({402 + 20 * i, 1040});
  }
  const int combPoints = static_cast<int>(comb.size());
  const double combFill = timePerCall([&] { surface.Polygon(comb.data(), combPoints); }) - fill;
  const double combRows = 100 * 1000.0;
  const double combCovered = 50 * 1000.0;
  const double edgeRows = combFill - combCovered * costs.fillPixelNs * 1e-6;
  report("fifty slivers 1000 rows tall, per edge row", edgeRows, combRows, "edge row");
  costs.edgeRowNs = std::max(0.0, edgeRows / combRows * 1e6);

  std::printf("outline points\n");
  // 2000 points on a circle, and the same crowded into a few pixels where every edge crosses
  // many others: filled, then drawn with a thin pen.
  const auto outline = [&](const char* what, const std::vector<PixelPoint>& points) {
    const int count = static_cast<int>(points.size());
    surface.SelectObject(nullPen);
    surface.SelectObject(brush);
    const double filled = timePerCall([&] { surface.Polygon(points.data(), count); }) - fill;
    surface.SelectObject(hollow);
    surface.SelectObject(thin);
    const double drawn = timePerCall([&] { surface.Polyline(points.data(), count); }) - line;
    std::printf("  %s:\n", what);
    report("filled", filled, count, "point");
    report("drawn", drawn, count, "point");
    costs.pointNs = std::max(costs.pointNs, (filled + drawn) * 1e6 / count);
  };
  std::vector<PixelPoint> ring, crowd;
  for (int i = 0; i < 2000; ++i) {
    const double angle = 2 * kPi * i / 2000;
    ring.push_back({static_cast<int>(200 + 50 * std::cos(angle)),
                    static_cast<int>(200 + 50 * std::sin(angle))});
    crowd.push_back({100 + i % 3, 100 + (i * 7) % 5});
  }
  outline("2000 points round a circle 100 across", ring);
  outline("2000 points crowded into 3 x 5 pixels", crowd);

  std::printf("pictures (a mask and an image, each copy counting what it reads and covers)\n");
  const auto picture = [&](int side) {
    PixelImage image{side, side, std::vector<Colour>(static_cast<std::size_t>(side) * side)};
    MaskImage mask{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side)};
    for (int i = 0; i < side * side; ++i) {
      image.pixels[i] = static_cast<Colour>(i * 2654435761u) & 0xFFFFFF;
      mask.bits[i] = (i / side + i % side) % 7 == 0;
    }
    return std::make_pair(maker.MakeImage(image), maker.MakeMask(mask));
  };
  const auto small = picture(256);
  const auto large = picture(1024);
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  surface.BeginBitmapCopies();
  const auto copies =
      [&](const std::pair<std::unique_ptr<DrawingObject>, std::unique_ptr<DrawingObject>>& bitmaps,
          const Rect& dest, bool turned) {
        const float cx = (dest.left + dest.right) / 2.0f, cy = (dest.top + dest.bottom) / 2.0f;
        return timePerCall([&] {
          if (turned)
            surface.SetWorldTransform({c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c});
          surface.StretchBitmap(*bitmaps.second, dest, RasterOp::andSource);
          surface.StretchBitmap(*bitmaps.first, dest, RasterOp::orSource);
          if (turned) surface.SetWorldTransform({});
        });
      };
  const Rect dot{100, 100, 102, 102};
  const Rect big{460, 40, 1460, 1040};
  const double tinyCopy = copies(small, dot, false);
  report("256 x 256 into 2 x 2, per copy", tinyCopy / 2, 1, "call");
  costs.callNs = std::max(costs.callNs, tinyCopy / 2 * 1e6);
  double worst = 0;
  for (bool turned : {false, true}) {
    const char* how = turned ? "turned" : "straight";
    const double read = copies(large, dot, turned) - tinyCopy;
    const double covered = copies(small, big, turned) - tinyCopy;
    std::printf("  %s:\n", how);
    report("1024 x 1024 into 2 x 2, per pixel read", read, 2 * 1024.0 * 1024, "pixel");
    report("256 x 256 into 1000 x 1000, per pixel covered", covered, 2 * (1e6 + 65536), "pixel");
    worst = std::max({worst, read / (2 * 1024.0 * 1024), covered / (2 * (1e6 + 65536))});
  }
  costs.picturePixelNs = worst * 1e6;
  surface.EndBitmapCopies();

  // Not a figure's work, but every frame with a soloist draws its name: a caption at the
  // height the parade gives it on a full-HD monitor.
  std::printf("text\n");
  const SurfaceObject font = surface.CreateFont(FontRequest{60, 700});
  const SurfaceObject savedFont = surface.SelectObject(font);
  surface.SetTransparentBackground();
  surface.SetTextColour(0x00FFFFFF);
  const double caption = timePerCall([&] {
    surface.DrawText("Breakdancing Lobster", {360, 900, 1560, 1000}, TextAlign::centre);
  });
  report("a caption 60 pixels high", caption, 1, "call");
  surface.SelectObject(savedFont);
  surface.DeleteObject(font);

  surface.SelectObject(savedPen);
  surface.SelectObject(savedBrush);
  surface.DeleteObject(thin);
  surface.DeleteObject(wide);
  surface.DeleteObject(nullPen);
  surface.DeleteObject(brush);

  std::printf(
      "costs: call %.0f ns, stroke pixel %.3f ns, fill pixel %.3f ns, edge row %.3f ns, "
      "outline point %.1f ns, picture pixel %.3f ns\n",
      costs.callNs, costs.strokePixelNs, costs.fillPixelNs, costs.edgeRowNs, costs.pointNs,
      costs.picturePixelNs);
  return costs;
}

}  // namespace quill::bench
