/*
 * Moves fractions before resolving colours, since an effect's keyframe is picked by its fraction.
 */
#include "body/pose_frame.h"

#include "body/pose.h"

namespace quill {

void PoseFrame(Body& body, const MusicValues& music, double dt, LimbWalk& walk) {
  UpdateFractions(body, music, dt);
  EvaluateColours(body);
  PlaceJoints(body, walk);
}

}  // namespace quill
