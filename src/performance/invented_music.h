#pragma once
// Music for when nothing is heard: random band values biased toward small ones.

#include "body/music_values.h"
#include "body/random.h"

namespace quill {

// The twelve bands from random, each the square of (r mod 1000) / 1000; loudness copies band 3
// and the stereo difference band 10.
void InventMusic(MusicValues& music, RandomGenerator& random);

}  // namespace quill
