#pragma once
// Casting performers from the catalogue and counting who uses which figure. A figure is
// loaded on first choice and stays loaded while it is used and for ten releases after its
// last use, so one that comes back soon is not parsed again.

#include "performance/parade.h"
#include "performance/performer.h"

namespace quill {

// A new performer whose figure is chosen and loaded: the lead figure first, then at random,
// never a failed one. Figure -1 when the catalogue is empty or every entry has failed.
Performer ChooseFigure(Parade& parade);

// Counts one more use of a catalogue index; an index outside the catalogue counts nothing.
void UseFigure(Parade& parade, int index);
// Counts one use less and queues the index; the figure that leaves the queue ten releases
// later is unloaded when nobody uses it then.
void ReleaseFigure(Parade& parade, int index);

}  // namespace quill
