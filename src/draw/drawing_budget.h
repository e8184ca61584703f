#pragma once
// What drawing one figure may cost. Every performer is posed and drawn every frame, so a
// figure must draw as a soloist on a full-HD screen in a fraction of the music's frame
// period. What drawing spends, in the back buffer's raster routines or in GDI, grows with the
// strokes a figure draws: curves above all, then the points of its outlines, then the length
// and width of its lines. Real figures stay far below each of these.

#include <string>

#include "body/body.h"

namespace quill {

// Limbs that are drawn (not invisible): each may need a pen of its own.
inline constexpr int kMaxDrawnLimbs = 4096;
// The points of every shape outline together; a curve traced along an outline counts as the
// most points it can add.
inline constexpr int kMaxOutlinePoints = 2048;
// A stroke drawn more than kWideStroke thick counts as many times more as it is thicker.
inline constexpr double kWideStroke = 8;
// Arc and circle limbs drawn, with the circle shapes; and the sum of their radii in figure
// units, widened as above, a radius over 1 counting its square (GDI's time for a wide curve
// grows faster than its size).
inline constexpr int kMaxFigureCurves = 16;
inline constexpr double kMaxCurveRadius = 4;
// Circle shapes that draw a picture, and the pixels of those pictures together (a picture
// is copied whole, turned and shrunk, each time it is drawn).
inline constexpr int kMaxPicturedCircles = 8;
inline constexpr long long kMaxPicturedPixels = 1 << 19;
// The sum over line and spring limbs of their length in figure units, widened likewise.
inline constexpr double kMaxLineStroke = 1024;

// True when the figure is within every bound; else false with the message naming the bound.
// Its bitmap names must be resolved.
bool WithinDrawingBudget(const Body& body, std::string& message);

}  // namespace quill
