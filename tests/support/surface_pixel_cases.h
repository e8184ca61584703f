#pragma once
// The pixel cases every platform's drawing surface is held to: a test gives a picture that its
// surface draws into and whose pixels it can read, and a bitmap maker of the same platform.
// Edges may be anti-aliased; what each case looks at is away from them.

#include <functional>

#include "draw/bitmap_maker.h"
#include "draw/drawing_surface.h"

namespace quill::test {

class PixelPicture {
 public:
  virtual ~PixelPicture() = default;
  virtual DrawingSurface& Surface() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // 0x00BBGGRR, after everything drawn so far has reached the pixels.
  virtual Colour Pixel(int x, int y) = 0;

  void Fill(Colour colour);
  // Selects a brush of this colour and a null pen, calls draw, then puts both back.
  void Filled(Colour colour, const std::function<void()>& draw);
  int CountPixels(const Rect& area, const std::function<bool(Colour)>& wanted);
  // The smallest rectangle holding every pixel of the area that passes; empty when none does.
  Rect Bounds(const Rect& area, const std::function<bool(Colour)>& wanted);
  Rect Bounds(const std::function<bool(Colour)>& wanted);
};

inline constexpr Colour kRed = MakeColour(255, 0, 0);
inline constexpr Colour kBlue = MakeColour(0, 0, 255);
inline constexpr Colour kGrey = MakeColour(128, 128, 128);
inline constexpr Colour kBlack = MakeColour(0, 0, 0);
inline constexpr Colour kWhite = MakeColour(255, 255, 255);

// Every channel above 200, or below 60.
bool Light(Colour c);
bool Dark(Colour c);

// On a 64 x 64 picture.
// A 4 x 4 picture, its right half transparent, drawn twice as large over several backgrounds
// with its mask (AND) and then itself (OR).
void CheckMaskThenImageKeepsTheBackground(PixelPicture& picture, BitmapMaker& maker);
// A 20 x 4 strip stretched and turned a quarter about the middle by the world transform.
void CheckWorldTransformTurnsABitmap(PixelPicture& picture, BitmapMaker& maker);
// A self-crossing star: even-odd leaves its middle empty, winding fills it.
void CheckFillModesOfASelfCrossingStar(PixelPicture& picture);
// From the radial at angle 0 to the one at -pi/2: the upper-right quarter only.
void CheckArcTowardSmallerAngles(PixelPicture& picture);

// On a 240 x 100 picture.
// A two-line caption centred in its box, its shadow one pixel up and left (to within
// edgeSlack pixels where anti-aliased edges pass the light and dark tests differently), inside
// the size measured with its font.
void CheckCaptionIsCentredWithAShadowUpAndLeft(PixelPicture& picture, int edgeSlack);
// A box too small for the smallest font: nothing is drawn.
void CheckCaptionThatCannotFitDrawsNothing(PixelPicture& picture);
// "&" in a name is measured as itself, not as the prefix of an underlined letter.
void CheckAnAmpersandIsMeasuredAsItself(PixelPicture& picture);

}  // namespace quill::test
