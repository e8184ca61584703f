/*
 * Puts the music values at zero and sets starting ranges that AnalyseBuffer later widens as
 * buffers arrive.
 */
#include "audio/music_state.h"

namespace quill {

void ResetMusicForCapture(MusicState& state, MusicValues& music) {
  for (double& value : music.values) value = 0.0;
  state.bandMin[0] = 100.0;
  state.bandMax[0] = 1500.0;
  for (int i = 0; i < kLevelCount; ++i) {
    state.levelMin[i] = 20.0;
    state.levelMax[i] = 400.0;
  }
}

}  // namespace quill
