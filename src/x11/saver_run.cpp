#include "x11/saver_run.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "audio/spectrum_analysis.h"
#include "body/random.h"
#include "performance/shared_state.h"

namespace quill {
namespace {

constexpr std::uint32_t kReportEveryMs = 5000;
// The longest that poll may sleep, so that a failed recorder is looked at about twice a second
// even when nothing else happens.
constexpr std::uint32_t kRetryCheckMs = 500;

// One set serves both the blocking and the signalfd, which must agree: a signal that is not
// blocked takes its default action instead of being read.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

const char* StateName(PulseRecorder::State state) {
  switch (state) {
    case PulseRecorder::State::connecting:
      return "connecting to the sound server";
    case PulseRecorder::State::recording:
      return "recording";
    case PulseRecorder::State::failed:
      return "not recording";
    case PulseRecorder::State::stopped:
      break;
  }
  return "stopped";
}

}  // namespace

// Must run before any other thread starts, because new threads inherit the mask; one that left
// these signals unblocked could receive them and end the program without the views being stopped.
void HoldEndingSignals() {
  const sigset_t set = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a sound server that goes away must not end the program
}

// What the host does for a view, for one monitor's part of the window.
class SaverRun::PartViewServices final : public ViewServices {
 public:
  PartViewServices(SaverRun& run, int index) : run_(run), index_(index) {}

  void ClientSize(int& width, int& height) override {
    const Rect& part = run_.picture_->PartRect(index_);
    width = part.Width();
    height = part.Height();
  }
  // The requested size is ignored, as the picture already has a target cut to this part. Null
  // tells the view that there is nothing to draw into.
  FrameTarget* CreateBackBuffer(int, int) override {
    return run_.picture_->Valid() ? &run_.picture_->Target(index_) : nullptr;
  }
  void DeleteBackBuffer() override {}  // the picture belongs to the run
  bool OpenCapture(MusicValues& music, MusicState& analysis) override {
    opened_ = true;
    // Set before Start and left set even if it fails, so that Run keeps calling Maintain and the
    // recorder gets its retries.
    run_.listening_ = true;
    ResetMusicForCapture(analysis, music);
    if (run_.options_.verbose)
      std::fprintf(
          stderr, "quillopade: listening to %s\n",
          run_.options_.source.empty() ? "what the computer plays" : run_.options_.source.c_str());
    return run_.recorder_.Start();
  }
  void CloseCapture() override {
    // Only the host that opened the capture may stop it; the others share the same recorder.
    if (!opened_) return;
    opened_ = false;
    run_.listening_ = false;
    run_.recorder_.Stop();
  }
  // There is no system timer: Timeout and TickIfDue read this flag and do the timing.
  void StartFrameTimer() override { run_.timerOn_ = true; }
  void StopFrameTimer() override { run_.timerOn_ = false; }

 private:
  SaverRun& run_;
  int index_;
  bool opened_ = false;
};

SaverRun::SaverRun(XWindow& window, const ProgramOptions& options)
    : window_(window),
      options_(options),
      platform_(options),
      parade_(clock_),
      recorder_(options.source),
      frameTimer_((options.delayUs + 500) / 1000) {
  parade_.figures = &platform_.Services();
  parade_.setup = &platform_;
  const sigset_t set = EndingSignals();
  signals_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

SaverRun::~SaverRun() {
  StopViews();
  recorder_.Stop();
  if (signals_ >= 0) close(signals_);
}

// Assigning picture_ destroys the previous picture and its targets, so a caller with running views
// must renew their target pointers.
void SaverRun::MakePicture(const std::vector<Rect>& parts) {
  picture_ =
      std::make_unique<WindowPicture>(window_.Connection(), window_.Id(), window_.WindowVisual(),
                                      window_.Width(), window_.Height(), parts);
  parade_.monitorRects = parts;
  // The figures would not show: say why rather than stay black without a word.
  if (!picture_->Valid())
    std::fprintf(stderr,
                 "quillopade: cannot draw in window 0x%lx (%d x %d): it needs true colour with 8 "
                 "bits a channel\n",
                 static_cast<unsigned long>(window_.Id()), window_.Width(), window_.Height());
}

void SaverRun::StartViews() {
  const std::vector<Rect> parts = window_.Parts();
  MakePicture(parts);
  parade_.views.assign(parts.size(), nullptr);
  Describe(parts);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    views_.push_back(std::make_unique<MonitorView>());
    parts_.push_back(std::make_unique<PartViewServices>(*this, static_cast<int>(i)));
    parade_.views[i] = views_[i].get();
    StartView(parade_, *views_[i], *parts_[i], static_cast<int>(i));
  }
}

void SaverRun::Describe(const std::vector<Rect>& parts) const {
  if (!options_.verbose) return;
  std::fprintf(stderr, "quillopade: window 0x%lx, %d x %d, %zu part%s:",
               static_cast<unsigned long>(window_.Id()), window_.Width(), window_.Height(),
               parts.size(), parts.size() == 1 ? "" : "s");
  for (const Rect& r : parts)
    std::fprintf(stderr, " %d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  std::fprintf(stderr, "\n");
}

void SaverRun::StopViews() {
  // Goes backwards, the first view last; testing before the decrement lets the unsigned index end
  // at 0. The picture is released only when no view is left to point at it.
  for (std::size_t i = views_.size(); i-- > 0;) {
    StopView(parade_, *views_[i], *parts_[i]);
    parade_.views[i] = nullptr;
  }
  views_.clear();
  parts_.clear();
  picture_.reset();
}

void SaverRun::Resize() {
  const std::vector<Rect> parts = window_.Parts();
  if (parts.size() == views_.size()) {
    // The same monitors at a new size: the file walks on where it was, in a new picture.
    MakePicture(parts);
    for (std::size_t i = 0; i < views_.size(); ++i) {
      views_[i]->Resize(parts[i].Width(), parts[i].Height());
      views_[i]->target = picture_->Valid() ? &picture_->Target(static_cast<int>(i)) : nullptr;
      views_[i]->BufferIsBlack();  // a new picture
    }
    Describe(parts);
    return;
  }
  // Other monitors: the views are made again, the catalogue and its figures held across.
  AcquireShared(parade_);
  StopViews();
  StartViews();
  ReleaseShared(parade_);
}

int SaverRun::Timeout() const {
  std::uint32_t wait = kRetryCheckMs;
  if (timerOn_) {
    const std::uint32_t quiet = views_.empty() ? 0 : TimerQuietMs(parade_, *views_[0]);
    wait = std::min(wait, frameTimer_.WaitMs(clock_.NowMs(), quiet));
  }
  // The report comes every five seconds however seldom the loop wakes otherwise.
  if (options_.verbose) {
    const std::uint32_t since = clock_.NowMs() - reportedAt_;
    wait = std::min(wait, since >= kReportEveryMs ? 0 : kReportEveryMs - since);
  }
  return static_cast<int>(wait);
}

// Called on every pass, whatever poll reported, because Xlib may already have read events into its
// own queue, where the descriptor no longer shows them. XPending also sends the requests still
// waiting in the output buffer.
void SaverRun::HandleEvents(bool& closed) {
  Display* display = window_.Connection();
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    switch (window_.Handle(event)) {
      case XWindow::Happening::exposed:
        if (picture_) picture_->Show();
        break;
      case XWindow::Happening::resized:
        Resize();
        break;
      case XWindow::Happening::closed:
        closed = true;
        return;
      case XWindow::Happening::nothing:
        break;
    }
  }
}

void SaverRun::TakeMusic() {
  bool fresh = false;
  // Each call overwrites buffer_, so with three waiting the third is analysed while buffers_ grows
  // by three. Emptying the queue also leaves the wake descriptor quiet for the next poll.
  while (recorder_.TakeBuffer(buffer_)) {
    fresh = true;
    ++buffers_;
  }
  // Buffers that came together are heard as the newest: the figures follow the present.
  if (!fresh || views_.empty()) return;
  AnalyseBuffer(buffer_.data(), parade_.musicAnalysis, parade_.music);
  OnMusicReady(parade_, *views_[0]);
}

void SaverRun::TickIfDue() {
  if (!timerOn_ || views_.empty() || !frameTimer_.Take(clock_.NowMs())) return;
  OnFrameTimer(parade_, *views_[0]);
}

// The frame the parts drew, if any, with the frame rate over it on the primary's part when
// asked for.
void SaverRun::ShowFrame() {
  if (!picture_ || !picture_->Drawn()) return;
  if (options_.showFrameRate && picture_->Valid() && picture_->PartCount() > 0) {
    meter_.Count(clock_.NowMs(), ProcessCpuMs());
    const Rect box = meter_.Draw(picture_->PartSurface(0), picture_->PartRect(0).Height());
    picture_->Target(0).Present(DrawnAreas(box));
  }
  picture_->ShowIfDrawn();
  ++frames_;
}

void SaverRun::Report() {
  if (!options_.verbose) return;
  // The recorder keeps its failed state after Stop, so its answer counts only while a view is
  // listening.
  const PulseRecorder::State state =
      listening_ ? recorder_.CurrentState() : PulseRecorder::State::stopped;
  if (state != reportedState_) {
    reportedState_ = state;
    const std::string error = state == PulseRecorder::State::failed ? recorder_.LastError() : "";
    std::fprintf(stderr, "quillopade: %s%s%s\n", StateName(state), error.empty() ? "" : ": ",
                 error.c_str());
  }
  const std::uint32_t now = clock_.NowMs();
  if (now - reportedAt_ < kReportEveryMs) return;
  std::fprintf(stderr, "quillopade: %ld frames, %ld buffers in %.1f s\n", frames_, buffers_,
               (now - reportedAt_) / 1000.0);
  reportedAt_ = now;
  frames_ = buffers_ = 0;
}

int SaverRun::Run() {
  if (signals_ < 0) {
    std::fprintf(stderr, "quillopade: cannot wait for signals\n");
    return 1;
  }
  reportedAt_ = clock_.NowMs();
  StartViews();
  if (options_.seeded) parade_.random.Seed(options_.seed);
  bool closed = false;
  while (!closed) {
    // While the server has yet to say it has read the last frame's pixels, its word would
    // wake the loop only to be read: it waits on the connection until the next buffer or tick,
    // whose reading of the events takes it (other events wait as long, a frame or two).
    const bool awaiting = picture_ && picture_->AwaitingServer();
    pollfd waits[3] = {
        {ConnectionNumber(window_.Connection()), awaiting ? short{0} : short{POLLIN}, 0},
        {signals_, POLLIN, 0},
        {recorder_.WakeDescriptor(), POLLIN, 0}};
    poll(waits, listening_ ? 3 : 2, Timeout());
    if (waits[1].revents & POLLIN) {
      signalfd_siginfo info{};
      if (read(signals_, &info, sizeof info) > 0 && options_.verbose)
        std::fprintf(stderr, "quillopade: ending on signal %u\n", info.ssi_signo);
      break;
    }
    HandleEvents(closed);
    if (closed) break;
    if (listening_) {
      TakeMusic();
      if (recorder_.Maintain(clock_.NowMs()))
        ResetMusicForCapture(parade_.musicAnalysis, parade_.music);
    }
    TickIfDue();
    ShowFrame();
    Report();
  }
  StopViews();
  recorder_.Stop();
  return 0;
}

}  // namespace quill
