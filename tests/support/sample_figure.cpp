#include "support/sample_figure.h"

#include <algorithm>
#include <cmath>

namespace quill::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

ColourSpec Shown(ColourKind kind, Colour rgb) {
  ColourSpec colour;
  colour.kind = colour.shownKind = kind;
  colour.rgb = rgb;
  return colour;
}

Shape MakeShape(std::vector<ShapePoint> points, ColourSpec line, ColourSpec brush) {
  Shape shape;
  shape.points = std::move(points);
  shape.lineColour = line;
  shape.lineThickness = 1;
  shape.brushColour = brush;
  return shape;
}

// A 16 x 16 disc on a transparent (top-left coloured) square.
FigureBitmap MakeDisc(BitmapMaker& maker) {
  constexpr int n = 16;
  PixelImage image{n, n, std::vector<Colour>(n * n, 0)};
  MaskImage mask{n, n, std::vector<std::uint8_t>(n * n, 0)};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool inside = std::hypot(x - 7.5, y - 7.5) < 7;
      image.pixels[y * n + x] = inside ? MakeColour(255, 200, 0) : 0;
      mask.bits[y * n + x] = inside ? 0 : 1;
    }
  FigureBitmap bitmap;
  bitmap.name = "disc";
  bitmap.image = maker.MakeImage(image);
  bitmap.mask = maker.MakeMask(mask);
  bitmap.width = bitmap.height = n;
  return bitmap;
}

}  // namespace

void BuildSampleFigure(Body& body, int limbCount, BitmapMaker& maker) {
  ResetBody(body);
  body.limbs[0].col = Shown(ctRGB, MakeColour(0, 0, 64));
  const int count = std::max(limbCount, 8);
  const LimbKind kinds[] = {LimbKind::line, LimbKind::arc, LimbKind::spring, LimbKind::circle};
  for (int i = 1; i < count; ++i) {
    Limb limb;
    limb.root = 0;
    limb.kind = kinds[i % 4];
    const double direction = 2 * kPi * i / (count - 1);
    const double reach = 1 + 3.5 * (i % 7) / 6;
    limb.start = Point2{0.5 * std::cos(direction), 0.5 * std::sin(direction)};
    limb.length = limb.kind == LimbKind::circle ? 0.4 + 0.1 * (i % 5) : reach;
    limb.baseAngle = direction;
    limb.a1 = (i % 3 == 0 ? -1 : 1) * (0.5 + 0.4 * (i % 6));
    limb.angle = limb.kind == LimbKind::arc ? direction + limb.a1 : direction;
    limb.end = Point2{limb.start.x + limb.length * std::cos(limb.angle),
                      limb.start.y + limb.length * std::sin(limb.angle)};
    // Runs of equal colour and thickness, so the pen is sometimes kept and sometimes not.
    limb.col = i % 9 == 0    ? Shown(ctDefault, 0)
               : i % 11 == 0 ? Shown(ctNone, 0)
                             : Shown(ctRGB, MakeColour(40 * (i / 3), 255, 90));
    limb.thickness = 1 + (i / 5) % 3;
    body.limbs.push_back(limb);
  }
  body.nlimbs = count;
  BuildChildList(body);
  body.bitmaps.push_back(MakeDisc(maker));

  const ColourSpec outline = Shown(ctRGB, MakeColour(255, 255, 255));
  // A star through five limb ends, filled even-odd, under the limbs.
  Shape star = MakeShape({{1, false}, {3, false}, {5, false}, {2, false}, {4, false}}, outline,
                         Shown(ctRGB, MakeColour(120, 0, 160)));
  star.alternate = true;
  body.shapes.insert(body.shapes.begin(), star);
  // An outline traced along arc limb 5, then to the end of line limb 1.
  body.shapes.push_back(MakeShape({{5, true}, {5, false}, {1, false}}, outline, Shown(ctNone, 0)));
  // Circle limb 3 as a plain filled disc, circle limb 7 showing the bitmap.
  body.shapes.push_back(MakeShape({{3, true}, {3, false}}, outline, Shown(ctDefault, 0)));
  ColourSpec picture = Shown(ctBitmap, 0);
  picture.bitmapIndex = 0;
  picture.bitmapName = "disc";
  body.shapes.push_back(MakeShape({{7, true}, {7, false}}, outline, picture));
}

}  // namespace quill::test
