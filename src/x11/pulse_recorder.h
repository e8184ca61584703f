#pragma once
// Records a PulseAudio source (PipeWire desktops serve the same protocol) as 8-bit stereo at
// 22050 frames a second and hands out whole 1024-frame buffers. By default the source is the
// monitor of the default output, so the figures hear what the computer plays. The server is
// spoken to on a thread of its own; the caller's thread never waits for it. When the server
// is missing, fails or goes away, the recorder says so and tries again every few seconds.

#include <pulse/pulseaudio.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "audio/music_state.h"

namespace quill {

class PulseRecorder {
 public:
  enum class State { stopped, connecting, recording, failed };

  // source: a source's name, or empty for the monitor of the default output.
  explicit PulseRecorder(std::string source = {});
  ~PulseRecorder();
  PulseRecorder(const PulseRecorder&) = delete;
  PulseRecorder& operator=(const PulseRecorder&) = delete;

  // Begins connecting; false (and failed) when no server can be reached at once.
  bool Start();
  void Stop();
  State CurrentState() const;
  // After a failure, starts again once kRetryMs have passed since it failed. Returns true
  // when it started again.
  bool Maintain(std::uint32_t nowMs);

  // Readable while a whole buffer waits or the state has changed; for poll().
  int WakeDescriptor() const { return wake_; }
  // Copies out the oldest whole buffer recorded; false when there is none. Buffers the caller
  // has not taken in time are dropped oldest first, so that it always hears the present.
  bool TakeBuffer(std::array<std::uint8_t, kBytesPerBuffer>& buffer);
  // Whole buffers recorded since Start, taken or not.
  long BuffersRecorded() const;
  // Why the last connection ended, for the log.
  std::string LastError() const;

  static constexpr std::uint32_t kRetryMs = 3000;
  static constexpr int kQueuedBuffers = 8;

 private:
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnRead(pa_stream* stream, std::size_t bytes, void* self);
  void OpenStream();
  void Fail(const char* what, int error);
  void Append(const std::uint8_t* bytes, std::size_t count);
  void Wake();

  std::string source_;
  int wake_ = -1;  // an eventfd
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  bool failedPending_ = false;
  std::uint32_t failedAt_ = 0;

  mutable std::mutex mutex_;  // guards what follows
  State state_ = State::stopped;
  std::string error_;
  // A ring of whole buffers and the one being filled.
  std::array<std::array<std::uint8_t, kBytesPerBuffer>, kQueuedBuffers> queue_{};
  int first_ = 0;
  int queued_ = 0;
  std::array<std::uint8_t, kBytesPerBuffer> filling_{};
  std::size_t filled_ = 0;
  long recorded_ = 0;
};

}  // namespace quill
