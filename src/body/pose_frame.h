#pragma once
// One frame of a figure's pose, as the parade runs it for every performer: the fractions and
// colours move with the music, then every joint is placed.

#include "body/body.h"
#include "body/kinematics.h"
#include "body/music_values.h"

namespace quill {

// dt is the time since the previous frame in hundredths of a second.
void PoseFrame(Body& body, const MusicValues& music, double dt, LimbWalk& walk);

}  // namespace quill
