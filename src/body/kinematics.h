#pragma once
// Turns a posed figure's limb tree into points: every limb's angles, start and end, and the
// offset that pins anchored limb ends to the edges of the figure's square (-5 to +5).

#include <vector>

#include "body/body.h"

namespace quill {

// Where PlaceLimb keeps the runs of the child list it has still to finish. It grows to the
// deepest tree placed and is then reused, so placing allocates nothing frame to frame.
struct LimbWalk {
  struct Run {
    int owner;     // the limb whose children these are
    int position;  // the next entry of children to take
  };
  std::vector<Run> pending;
};

// Places every limb reachable from limb 0 through the child list, then sets anchorOffset.
// Limbs that cannot be reached keep their previous values.
void PlaceJoints(Body& body, LimbWalk& walk);

// Places limb index and then everything that hangs from it, depth first, each limb after
// its root. The walk keeps its own stack, so a tree as deep as it has limbs is fine. An
// index outside the limbs places nothing.
void PlaceLimb(Body& body, int index, LimbWalk& walk);

// Sets baseAngle, spanAngle and angle of one limb from its own values and, when relative,
// its root's angle of this frame. Limb 0, and a limb whose root is outside the limbs, hangs
// from nothing.
void LimbAngle(Body& body, int index);

}  // namespace quill
