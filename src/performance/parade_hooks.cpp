#include "performance/parade_hooks.h"

#include "performance/invented_music.h"
#include "performance/shared_state.h"
#include "performance/stage.h"

namespace quill {
namespace {

bool Heard(const MusicValues& music) {
  for (int i = 0; i < MusicValues::kLoudness; ++i)
    if (music.values[i] > kSilenceLevel) return true;
  return false;
}

bool InventAfterSilence(MusicValues& music, RandomGenerator& random, std::uint32_t now,
                        std::uint32_t lastLoud) {
  if (now - lastLoud <= kSilenceBeforeInventingMs) return false;
  InventMusic(music, random);
  return true;
}

// A capture that cannot open at once may still record later (a sound server that comes up
// after the saver, or one restarted, while the host tries again): it counts as stalled from
// the start, so that the timer makes the frames, to invented music, until its buffers come,
// and then makes none. Were it taken for not listening, the timer and the buffers would both
// make frames once it records.
void StartFrames(Parade& parade, MonitorView& view, ViewServices& services) {
  const std::uint32_t now = parade.clock.NowMs();
  view.listening = parade.shared.tryAudio;
  view.lastBuffer = now;
  if (view.listening && !services.OpenCapture(parade.music, parade.musicAnalysis)) {
    view.lastBuffer = now - kCaptureStallMs;
    view.lastLoud = now - kSilenceBeforeInventingMs - 1;
  }
  view.timerOn = true;
  services.StartFrameTimer();
}

// A frame at the timer's pace: the music last heard until three seconds of silence have
// passed, then invented.
void TimerFrame(Parade& parade, const MonitorView& view, std::uint32_t now) {
  InventAfterSilence(parade.music, parade.random, now, view.lastLoud);
  AdvanceFrame(parade);
}

}  // namespace

void StartView(Parade& parade, MonitorView& view, ViewServices& services, int monitorIndex) {
  view.target = nullptr;
  view.monitorIndex = monitorIndex;
  view.timerOn = false;
  view.listening = false;
  view.lastLoud = parade.clock.NowMs() - kLoudBeforeStartMs;
  AcquireShared(parade);
  if (monitorIndex <= 0) {
    BuildLanes(parade.stage, parade.monitorRects);
    StartFrames(parade, view, services);
  }
  int width = 0, height = 0;
  services.ClientSize(width, height);
  view.Resize(width, height);
  view.target = services.CreateBackBuffer(width, height);
}

bool HearBuffer(MusicValues& music, RandomGenerator& random, std::uint32_t now,
                std::uint32_t& lastLoud) {
  if (!Heard(music)) return InventAfterSilence(music, random, now, lastLoud);
  lastLoud = now;
  return false;
}

void OnMusicReady(Parade& parade, MonitorView& view) {
  const std::uint32_t now = parade.clock.NowMs();
  view.lastBuffer = now;
  HearBuffer(parade.music, parade.random, now, view.lastLoud);
  AdvanceFrame(parade);
}

void OnFrameTimer(Parade& parade, MonitorView& view) {
  if (!view.listening) {
    OnTimerTick(parade);
    return;
  }
  if (TimerQuietMs(parade, view) > 0) return;
  TimerFrame(parade, view, parade.clock.NowMs());
}

std::uint32_t TimerQuietMs(const Parade& parade, const MonitorView& view) {
  if (!view.listening) return 0;
  const std::uint32_t since = parade.clock.NowMs() - view.lastBuffer;
  return since < kCaptureStallMs ? kCaptureStallMs - since : 0;
}

void OnTimerTick(Parade& parade) {
  InventMusic(parade.music, parade.random);
  AdvanceFrame(parade);
}

void StopView(Parade& parade, MonitorView& view, ViewServices& services) {
  services.CloseCapture();
  services.DeleteBackBuffer();
  view.target = nullptr;
  ReleaseShared(parade);
  if (view.timerOn) {
    services.StopFrameTimer();
    view.timerOn = false;
  }
}

}  // namespace quill
