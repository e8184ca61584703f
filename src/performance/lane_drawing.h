#pragma once
// Where performers stand in a view, in pixels, and drawing a lane's performers into the
// view's back buffer.

#include "draw/drawing_surface.h"
#include "performance/parade.h"
#include "performance/performer.h"
#include "performance/monitor_view.h"
#include "performance/stage.h"

namespace quill {

// Three units square, its top on the band's top, its left edge at x.
Rect WalkerBox(const MonitorView& view, int x);

struct SoloistPlace {
  Rect box;     // grows from a walker's box at fraction 0 to full size at 1: twelve units
                // square, or as tall as a monitor that is less than twelve units tall
  int advance;  // how far left the next performer of the lane stands
};
SoloistPlace PlaceSoloist(const MonitorView& view, int x, const Performer& soloist);

// Poses and draws every performer of the lane, front to back, onto a surface over the view's
// back buffer. A walker whose drawing fails puts the renderer's message on the error banner.
// Returns whether the last performer drawn still shows on this monitor (false for an empty
// lane).
bool DrawPerformers(Parade& parade, MonitorView& view, DrawingSurface& surface, Lane& lane,
                    double dt);

}  // namespace quill
