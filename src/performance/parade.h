#pragma once
// The parade, one frame at a time: figures walk right to left across the lanes, and now and
// then one walks to the middle of the primary monitor, grows, dances alone and goes back.

#include "performance/performer.h"

namespace quill {

// Puts the performer at the lane's entry end, six units behind the previous front, counts its
// use, and on the primary lane counts down to the next soloist. A performer without a figure
// (an empty or wholly failed catalogue) does not enter.
void EnterLane(int lane, Performer performer);

// Refills the last lane, advances the clock, runs the soloist's phases, walks the lanes,
// moves performers across monitors, and draws and shows every lane on its view. Does nothing
// before BuildLanes.
void AdvanceFrame();

}  // namespace quill
