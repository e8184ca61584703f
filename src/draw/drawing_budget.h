#pragma once
// What drawing one figure may cost a frame. Every performer is posed and drawn every frame,
// and the soloist fills most of the screen, so the cost is weighed at full size — the figure
// square 1440 pixels a side, the soloist on a 1920 x 1080 monitor — over every pose the music
// can give. At any other size the pixels scale with the square's area, as clearing the frame
// does, so the bound holds relative to the figure's box.
//
// A frame's drawing may hold a whole frame's worth of one kind of work (the amounts below) or
// any mix of kinds whose shares add up to no more than one frame: a figure of many pictures
// and few lines is as welcome as one of many lines and no pictures.

#include <string>

#include "body/body.h"

namespace quill {

// Pixels per figure unit at full size.
inline constexpr double kFullSizeScale = 144;

// A stroke's edges cost as much as this many pixels of its width along its length (an
// anti-aliased edge is worked out row by row), and a fill's edges this many pixels of fill
// for every pixel of its outline.
inline constexpr double kStrokeEdgePixels = 24;
inline constexpr double kFillEdgePixels = 80;
// A picture copied costs this many pixels besides those it covers.
inline constexpr double kCopyPixels = 1024;

struct DrawingCost {
  // Pixels touched by lines, curves and outlines: length times (pen width plus the edges),
  // and a pen's width squared for the ends of every stroke.
  double strokePixels = 0;
  // Pixels covered by fills (polygons as large as their outline's length can enclose), with
  // their edges.
  double fillPixels = 0;
  // Pixels of pictures copied: each copy (a picture and its mask are two) counts the pixels it
  // covers, whatever the picture's own size.
  double picturePixels = 0;
  // Drawing calls: the background, every limb, every fill, outline and circle.
  double calls = 0;
  // Points of polygon outlines; a curve traced along an outline counts the most points it
  // can add.
  double outlinePoints = 0;
  // The most points one outline has.
  long long largestOutline = 0;
};

// What one frame's drawing may hold of each kind of work alone.
inline constexpr double kFrameStrokePixels = 2'000'000;
inline constexpr double kFrameFillPixels = 16'000'000;
inline constexpr double kFramePicturePixels = 1'500'000;
inline constexpr double kFrameCalls = 2'000;
inline constexpr double kFrameOutlinePoints = 3'000;
// Filling one outline costs more than in proportion to its points when its edges cross.
inline constexpr long long kMaxOutlinePoints = 1024;

// The most a frame of the figure can cost. Its bitmap names must be resolved.
DrawingCost WeighDrawing(const Body& body);

// The part of a frame's drawing the cost takes: 1 is a whole frame.
double FrameShare(const DrawingCost& cost);

// True when the figure is within the bounds; else false with a message saying what it draws
// and how much of a frame that takes.
bool WithinDrawingBudget(const Body& body, std::string& message);

}  // namespace quill
