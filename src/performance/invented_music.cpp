/*
 * Makes up band values from random draws, then copies two of them.
 */
#include "performance/invented_music.h"

namespace quill {

void InventMusic(MusicValues& music, RandomGenerator& random) {
  for (int i = 0; i < MusicValues::kLoudness; ++i) {
    const double v = (random.Next() % 1000) * 0.001;
    // A draw of 500 gives 0.25, not 0.5.
    music.values[i] = v * v;
  }
  music.values[MusicValues::kLoudness] = music.values[3];
  music.values[MusicValues::kStereoDifference] = music.values[10];
}

}  // namespace quill
