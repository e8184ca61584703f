/*
 * Takes a view from start to stop and advances the parade once per music or timer call. Each view
 * holds the shared state, but only one with monitor index 0 or below builds the lanes and starts
 * frames, by capture or else by timer.
 */
#include "performance/saver_hooks.h"

#include "performance/invented_music.h"
#include "performance/shared_state.h"
#include "performance/stage.h"

namespace quill {
namespace {

constexpr std::uint32_t kLoudBeforeStartMs = 2000;

bool Heard(const MusicValues& music) {
  for (int i = 0; i < MusicValues::kLoudness; ++i)
    if (music.values[i] > kSilenceLevel) return true;
  return false;
}

void StartFrames(Parade& parade, SaverView& view, ViewWindow& window) {
  // Listening that cannot start falls back to the timer, so that the figures still dance.
  if (parade.shared.tryAudio && window.OpenCapture(parade.music, parade.musicAnalysis)) return;
  view.timerOn = true;
  window.StartFrameTimer();
}

}  // namespace

void StartView(Parade& parade, SaverView& view, ViewWindow& window, int monitorIndex) {
  view.window = nullptr;
  view.monitorIndex = monitorIndex;
  view.timerOn = false;
  // Backdated so that silence at the start already counts as 2000 ms long: at tick 10000 this
  // stores 8000.
  view.lastLoud = parade.clock.NowMs() - kLoudBeforeStartMs;
  // Must come before StartFrames, which reads the tryAudio flag that the first acquisition sets.
  AcquireShared(parade);
  if (monitorIndex <= 0) {
    BuildLanes(parade.stage, parade.monitorRects);
    StartFrames(parade, view, window);
  }
  int width = 0, height = 0;
  window.ClientSize(width, height);
  SetViewSize(view, width, height);
  view.window = window.CreateBackBuffer(width, height);
}

void OnMusicReady(Parade& parade, SaverView& view) {
  const std::uint32_t now = parade.clock.NowMs();
  if (Heard(parade.music)) {
    view.lastLoud = now;
    AdvanceFrame(parade);
  } else if (now - view.lastLoud > kSilenceBeforeInventingMs) {
    OnTimerTick(parade);
  } else {
    // Silence within the limit dances to the quiet values as they are, so a short pause brings no
    // invented music.
    AdvanceFrame(parade);
  }
}

void OnTimerTick(Parade& parade) {
  InventMusic(parade.music);
  AdvanceFrame(parade);
}

void StopView(Parade& parade, SaverView& view, ViewWindow& window) {
  window.CloseCapture();
  window.DeleteBackBuffer();
  view.window = nullptr;
  ReleaseShared(parade);
  if (view.timerOn) {
    window.StopFrameTimer();
    view.timerOn = false;
  }
}

}  // namespace quill
