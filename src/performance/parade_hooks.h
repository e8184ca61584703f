#pragma once
// The hooks, the only door between a host and the parade: a view starts when its window is
// made, a frame comes on each timer tick or each fresh buffer of music, and the view stops
// when its window goes. The host supplies what only it can do through ViewServices; the
// decisions are made here.

#include <cstdint>

#include "audio/music_state.h"
#include "body/music_values.h"
#include "body/random.h"
#include "performance/parade.h"
#include "performance/monitor_view.h"

namespace quill {

// Frames come this often when nobody listens.
inline constexpr unsigned kFrameTimerMs = 100;
// A capture that has sent no buffer for this long has stopped without a word (a recording
// device unplugged, a sound server gone), and the timer keeps the frames coming.
inline constexpr std::uint32_t kCaptureStallMs = 500;
// Values at or below this, in every band, are silence...
inline constexpr double kSilenceLevel = 0.05;
// ...and after this long of it the figures dance to invented music.
inline constexpr std::uint32_t kSilenceBeforeInventingMs = 3000;
// A view starts as though music had been heard this long before, so that silence from the
// start is danced to invented music after one second.
inline constexpr std::uint32_t kLoudBeforeStartMs = 2000;

// What the host of a view (a saver window, the headless tool, a test) does for it.
class ViewServices {
 public:
  virtual ~ViewServices() = default;
  virtual void ClientSize(int& width, int& height) = 0;
  // A back buffer of the window's size, compatible with the screen; null when none can be
  // made (nothing is then drawn for the view).
  virtual FrameTarget* CreateBackBuffer(int width, int height) = 0;
  virtual void DeleteBackBuffer() = 0;
  // Makes the window a receiver of the capture's message, the capture analysing into music
  // and analysis; false when the device cannot be opened (the window stays a receiver, and
  // must still be closed).
  virtual bool OpenCapture(MusicValues& music, MusicState& analysis) = 0;
  virtual void CloseCapture() = 0;
  virtual void StartFrameTimer() = 0;
  virtual void StopFrameTimer() = 0;
};

// Takes the shared state; the primary or preview view (index 0 or less) builds the lanes
// from the parade's monitor rectangles and starts the frames: from the capture when
// listening, else from the 100 ms timer. The timer runs while listening too, to step in when
// the capture stops; a capture that cannot be opened is one stopped from the start, whose
// buffers, should the host get it recording later, make the frames alone.
void StartView(Parade& parade, MonitorView& view, ViewServices& services, int monitorIndex);
// A frame for a fresh buffer of music; music is invented after three seconds of silence.
void OnMusicReady(Parade& parade, MonitorView& view);
// The music a frame made for a fresh buffer dances to: the buffer's own while any band is
// heard or silence has lasted three seconds at most, then invented. lastLoud, the tick when a
// buffer was last heard, moves to now when this one is. True when the music was invented.
// The saver's views and the tool's dance command follow this one rule.
bool HearBuffer(MusicValues& music, RandomGenerator& random, std::uint32_t now,
                std::uint32_t& lastLoud);
// The 100 ms timer of the view that starts the frames. Without listening each tick is a frame
// of invented music. While listening it runs too, but makes a frame only when the capture's
// buffers have stopped for half a second, with music invented after three seconds of
// silence, until buffers come again: one clock or the other, never both.
void OnFrameTimer(Parade& parade, MonitorView& view);
// How long from now the timer's ticks will make no frame: while the capture's buffers come,
// until they would count as stopped; 0 when a tick would make one. A host may sleep through
// those ticks.
std::uint32_t TimerQuietMs(const Parade& parade, const MonitorView& view);
// The 100 ms timer's tick: invents the music and advances one frame.
void OnTimerTick(Parade& parade);
// Closes the capture registration, deletes the back buffer, releases the shared state and
// stops the timer. The host frees the view.
void StopView(Parade& parade, MonitorView& view, ViewServices& services);

}  // namespace quill
