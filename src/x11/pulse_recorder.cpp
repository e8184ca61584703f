/*
 * Runs a PulseAudio client on the library's own thread and passes fixed-size buffers to the caller
 * through a ring. Once the context is ready a record stream is opened; its data goes through
 * OnRead and Append into the ring, and Wake rings an eventfd that the caller can poll before
 * calling TakeBuffer. The mutex guards the ring, the state and the error text, which both threads
 * touch. Start, Stop and Maintain belong to the caller's thread: Stop waits for the library's
 * thread to end, so it must not be called from a callback.
 */
#include "x11/pulse_recorder.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace quill {
namespace {

// The monitor of whatever the default output is at the moment of connecting.
constexpr const char* kDefaultMonitor = "@DEFAULT_MONITOR@";
// Unsigned 8-bit samples swing around 128, so silence is the midpoint and not zero.
constexpr std::uint8_t kSilentSample = 0x80;

}  // namespace

// The descriptor is non-blocking so that TakeBuffer can read it when nobody has rung.
PulseRecorder::PulseRecorder(std::string source)
    : source_(std::move(source)), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

PulseRecorder::~PulseRecorder() {
  Stop();
  if (wake_ >= 0) close(wake_);
}

bool PulseRecorder::Start() {
  // Releases what an earlier run left, which makes Start usable for a retry. It comes before the
  // lock because Stop takes the same mutex, which is not recursive.
  Stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = State::connecting;
    error_.clear();
    first_ = queued_ = 0;
    filled_ = 0;
    recorded_ = 0;
  }
  failedPending_ = false;
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) {
    Fail("no main loop", PA_ERR_INTERNAL);
    return false;
  }
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Quillopade");
  if (!context_) {
    Fail("no context", PA_ERR_INTERNAL);
    Stop();
    return false;
  }
  pa_context_set_state_callback(context_, &PulseRecorder::OnContextState, this);
  // Never start a server of our own: with none running, the figures dance to invented music.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      pa_threaded_mainloop_start(loop_) < 0) {
    // The error has to be read before Stop releases the context. Fail comes after Stop because
    // Stop would turn the connecting state into stopped.
    const int error = pa_context_errno(context_);
    Stop();
    Fail("cannot connect", error);
    return false;
  }
  return true;
}

void PulseRecorder::Stop() {
  // Once this returns the loop's thread has ended and no callback can be running, so the stream
  // and context can be taken down without the loop's lock.
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (stream_) {
    // The callbacks are removed first because disconnecting moves the stream and the context to
    // their terminated states, which the callbacks would record as a failure.
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  if (loop_) {
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A failure outlives Stop, so that Maintain still finds it and tries again.
  if (state_ != State::failed) state_ = State::stopped;
}

PulseRecorder::State PulseRecorder::CurrentState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

// The wait runs from the first call that notices the failure, so this must be called regularly.
// Unsigned subtraction keeps the interval right when the clock wraps. True means that a start was
// attempted; if that fails too, the next call begins a new wait.
bool PulseRecorder::Maintain(std::uint32_t nowMs) {
  if (CurrentState() != State::failed) return false;
  if (!failedPending_) {
    failedPending_ = true;
    failedAt_ = nowMs;
    return false;
  }
  if (nowMs - failedAt_ < kRetryMs) return false;
  Start();
  return true;
}

void PulseRecorder::OnContextState(pa_context* context, void* self) {
  auto* recorder = static_cast<PulseRecorder*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      recorder->OpenStream();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      recorder->Fail("server", pa_context_errno(context));
      break;
    default:
      break;
  }
}

void PulseRecorder::OpenStream() {
  const pa_sample_spec spec{PA_SAMPLE_U8, kFramesPerSecond, 2};
  stream_ = pa_stream_new(context_, "Music for the figures", &spec, nullptr);
  if (!stream_) {
    Fail("stream", pa_context_errno(context_));
    return;
  }
  pa_stream_set_state_callback(stream_, &PulseRecorder::OnStreamState, this);
  pa_stream_set_read_callback(stream_, &PulseRecorder::OnRead, this);
  // Fragments of one buffer, so each arrives about 46 ms after it was heard.
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = kBytesPerBuffer;
  const char* source = source_.empty() ? kDefaultMonitor : source_.c_str();
  if (pa_stream_connect_record(stream_, source, &attributes, PA_STREAM_ADJUST_LATENCY) < 0)
    Fail("record", pa_context_errno(context_));
}

void PulseRecorder::OnStreamState(pa_stream* stream, void* self) {
  auto* recorder = static_cast<PulseRecorder*>(self);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY: {
      std::lock_guard<std::mutex> lock(recorder->mutex_);
      recorder->state_ = State::recording;
      break;
    }
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      recorder->Fail("source", pa_context_errno(pa_stream_get_context(stream)));
      break;
    default:
      break;
  }
  recorder->Wake();
}

void PulseRecorder::OnRead(pa_stream* stream, std::size_t, void* self) {
  auto* recorder = static_cast<PulseRecorder*>(self);
  while (pa_stream_readable_size(stream) > 0) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    // Null data with a nonzero size marks a hole, which must still be dropped to move on; a size
    // of zero means there is nothing to drop.
    if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
    // A hole in the recording is heard as silence.
    recorder->Append(static_cast<const std::uint8_t*>(data), bytes);
    pa_stream_drop(stream);
  }
}

void PulseRecorder::Append(const std::uint8_t* bytes, std::size_t count) {
  bool whole = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    while (count > 0) {
      // With 2000 of 2048 bytes filled and 100 arriving, 48 complete this buffer and the loop puts
      // the other 52 at the start of the next.
      const std::size_t part = std::min(count, filling_.size() - filled_);
      if (bytes) {
        std::memcpy(&filling_[filled_], bytes, part);
        bytes += part;
      } else {
        std::memset(&filling_[filled_], kSilentSample, part);
      }
      filled_ += part;
      count -= part;
      if (filled_ < filling_.size()) break;
      filled_ = 0;
      // A full ring gives up its oldest buffer. With first_ at 6 and 8 queued, first_ becomes 7,
      // queued_ 7, and the new buffer goes into slot (7 + 7) % 8 = 6, the one just freed.
      if (queued_ == kQueuedBuffers) {
        first_ = (first_ + 1) % kQueuedBuffers;
        --queued_;
      }
      queue_[(first_ + queued_) % kQueuedBuffers] = filling_;
      ++queued_;
      ++recorded_;
      whole = true;
    }
  }
  if (whole) Wake();
}

void PulseRecorder::Fail(const char* what, int error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first failure keeps its message; later ones that follow from it are ignored until Start
    // clears the state.
    if (state_ == State::failed) return;
    state_ = State::failed;
    error_ = std::string(what) + ": " + pa_strerror(error);
  }
  Wake();
}

void PulseRecorder::Wake() {
  const std::uint64_t one = 1;
  if (wake_ >= 0 && write(wake_, &one, sizeof one) < 0) {
    // Already readable: the counter is only a doorbell.
  }
}

bool PulseRecorder::TakeBuffer(std::array<std::uint8_t, kBytesPerBuffer>& buffer) {
  std::uint64_t rings = 0;
  // The bell is cleared before the queue is looked at, so a buffer added after this read rings
  // again and is not missed.
  if (wake_ >= 0 && read(wake_, &rings, sizeof rings) < 0) rings = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (queued_ == 0) return false;
  buffer = queue_[first_];
  first_ = (first_ + 1) % kQueuedBuffers;
  --queued_;
  // The read above cleared the rings of all waiting buffers at once, so the bell is rung again for
  // those that remain.
  if (queued_ > 0) {
    const std::uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0) rings = 0;
  }
  return true;
}

long PulseRecorder::BuffersRecorded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recorded_;
}

std::string PulseRecorder::LastError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

}  // namespace quill
