#pragma once
// The program's life once its window is known: one view a monitor over one off-screen
// picture, the parade started through the saver hooks, then one loop that waits on the X
// connection, the recorder and the signals at once. Frames come from the music while buffers
// arrive and from the frame timer, which the hooks let draw when not listening or when the
// recording stalls or fails (so the figures never freeze); the recorder is tried again while
// it is down. SIGTERM, SIGINT and SIGHUP end it, as does the window going.

#include <signal.h>

#include <memory>
#include <vector>

#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "x11/frame_meter.h"
#include "x11/frame_timer.h"
#include "x11/pulse_recorder.h"
#include "x11/window_picture.h"
#include "x11/x11_platform.h"
#include "x11/x_window.h"

namespace quill {

// Blocks the signals that end the program, so that every thread started later leaves them
// to the loop; call before anything starts a thread.
void HoldEndingSignals();

class SaverRun {
 public:
  SaverRun(XWindow& window, const ProgramOptions& options);
  ~SaverRun();
  SaverRun(const SaverRun&) = delete;
  SaverRun& operator=(const SaverRun&) = delete;

  // Until a signal or the window's end; the exit status.
  int Run();

 private:
  class PartViewServices;
  void MakePicture(const std::vector<Rect>& parts);
  void StartViews();
  void StopViews();
  void Resize();
  void Describe(const std::vector<Rect>& parts) const;
  void HandleEvents(bool& closed);
  void TakeMusic();
  void TickIfDue();
  int Timeout() const;
  void ShowFrame();
  void Report();

  XWindow& window_;
  ProgramOptions options_;
  mutable SteadyClock clock_;
  X11Platform platform_;
  Parade parade_;
  PulseRecorder recorder_;
  std::unique_ptr<WindowPicture> picture_;
  std::vector<std::unique_ptr<PartViewServices>> parts_;
  std::vector<std::unique_ptr<MonitorView>> views_;
  int signals_ = -1;  // a signalfd
  bool timerOn_ = false;
  bool listening_ = false;
  FrameTimer frameTimer_;
  FrameMeter meter_;  // with -fps
  // Counted for the verbose report.
  std::uint32_t reportedAt_ = 0;
  long frames_ = 0;
  long buffers_ = 0;
  PulseRecorder::State reportedState_ = PulseRecorder::State::stopped;
  std::array<std::uint8_t, kBytesPerBuffer> buffer_{};
};

}  // namespace quill
