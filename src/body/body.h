#pragma once
// The in-memory figure: a tree of limbs, the shapes drawn over and under them, the colour
// effects, and the decoded images of the figure's package.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill {

// 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

// Keeps the low 8 bits of each component, so -1 gives 255.
constexpr Colour MakeColour(int red, int green, int blue) {
  return (static_cast<Colour>(red) & 0xFF) | ((static_cast<Colour>(green) & 0xFF) << 8) |
         ((static_cast<Colour>(blue) & 0xFF) << 16);
}

enum ColourKind : int { ctNone = 0, ctDefault = 1, ctRGB = 2, ctBitmap = 3, ctEffect = 4 };

enum class LimbKind : int { line = 0, arc = 1, spring = 2, circle = 3 };

struct Point2 {
  double x = 0;
  double y = 0;
};

struct ColourSpec {
  ColourKind kind = ctNone;
  ColourKind shownKind = ctNone;
  Colour rgb = 0x808080;
  bool fade = false;
  std::string bitmapName;
  int bitmapIndex = -1;
  std::string effectName;
  int effectIndex = -1;
  double effectFrac = 0;
  int effectDir = 0;
};

struct Limb {
  int firstChild = 0;
  ColourSpec col;
  double thickness = 0;
  int root = 0;
  int chan = 4;
  int band = 0;
  bool cum = false;
  double cumSpeed = 1.0;
  int cumDir = 0;
  int anchor = 0;
  LimbKind kind = LimbKind::line;
  bool negative = false;
  bool relative = false;
  double a0 = 0;
  double a1 = 0;
  double a2 = 0;
  double length = 0;
  double lmin = 0;
  Point2 end;
  Point2 start;
  double baseAngle = 0;
  double angle = 0;
  double spanAngle = 0;
  double frac = 0;
};

struct Effect {
  std::string name;
  std::vector<ColourSpec> keyframes;
  std::vector<double> durations;
  int chan = 0;
  int band = 1;
  bool negative = false;
  bool cum = false;
  double cumSpeed = 1.0;
  int startDir = 0;
  double startFrac = 0.3;
};

struct ShapePoint {
  int limb = 0;
  bool arcroot = false;
};

struct Shape {
  bool isLimbs = false;
  std::vector<ShapePoint> points;
  ColourSpec lineColour;
  double lineThickness = 0;
  ColourSpec brushColour;
  bool alternate = false;
};

// A drawing object made by the platform's drawing layer (a bitmap); released when its owner
// goes, so a Body never leaks one.
class DrawingObject {
 public:
  virtual ~DrawingObject() = default;
};

struct FigureBitmap {
  std::string name;
  std::unique_ptr<DrawingObject> image;
  std::unique_ptr<DrawingObject> mask;
  int width = 0;
  int height = 0;
  // The member's file bytes, held only while decoding.
  std::vector<std::uint8_t> raw;
};

struct Body {
  std::vector<Limb> limbs;
  int nlimbs = 0;
  std::vector<int> children;
  std::vector<Shape> shapes;
  std::vector<Effect> effects;
  std::vector<FigureBitmap> bitmaps;
  Point2 anchorOffset;

  Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;
};

// Makes the body the empty figure: one black root limb and the "limbs" pseudo-shape.
void ResetBody(Body& body);
// Releases everything the body holds, its bitmaps' drawing objects included.
void DestroyBody(Body& body);
// Rebuilds children and every limb's firstChild from the root fields.
void BuildChildList(Body& body);

}  // namespace quill
