#include "performance/saver_hooks.h"

#include "body/music_values.h"
#include "performance/backstage.h"
#include "performance/invented_music.h"
#include "performance/parade.h"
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

void StartFrames(SaverView& view, ViewWindow& window) {
  // Listening that cannot start falls back to the timer, so that the figures still dance.
  if (gShared.tryAudio && window.OpenCapture()) return;
  view.timerOn = true;
  window.StartFrameTimer();
}

}  // namespace

void StartView(SaverView& view, ViewWindow& window, int monitorIndex) {
  view.window = nullptr;
  view.monitorIndex = monitorIndex;
  view.timerOn = false;
  view.lastLoud = gBackstage.Now().NowMs() - kLoudBeforeStartMs;
  AcquireShared();
  if (monitorIndex <= 0) {
    BuildLanes(gBackstage.monitorRects);
    StartFrames(view, window);
  }
  int width = 0, height = 0;
  window.ClientSize(width, height);
  SetViewSize(view, width, height);
  view.window = window.CreateBackBuffer(width, height);
}

void OnMusicReady(unsigned message, SaverView& view) {
  if (message != kMusicReadyMessage) return;
  const std::uint32_t now = gBackstage.Now().NowMs();
  if (Heard(gMusic)) {
    view.lastLoud = now;
    AdvanceFrame();
  } else if (now - view.lastLoud > kSilenceBeforeInventingMs) {
    OnTimerTick(view);
  } else {
    AdvanceFrame();
  }
}

void StopView(SaverView& view, ViewWindow& window) {
  window.CloseCapture();
  window.DeleteBackBuffer();
  view.window = nullptr;
  ReleaseShared();
  if (view.timerOn) {
    window.StopFrameTimer();
    view.timerOn = false;
  }
}

}  // namespace quill
