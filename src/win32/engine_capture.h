#pragma once
// Listens to the audio engine on a worker thread of its own: the worker opens the default
// device's stream, converts its packets into the analysis's 2048-byte buffers, and posts a
// message to a window of the GUI thread for each one, which takes it from a small queue. When
// the device goes (unplugged, disabled) or another becomes the default, the worker opens the
// new default within a second. Stopping ends the worker, which releases every object of the
// engine on its own thread.

#include "win32/windows_api.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/music_state.h"
#include "win32/engine_endpoint.h"

namespace quill {

// Makes the endpoint on the worker thread, after it has initialised COM; null (and why) when
// there is none.
using EndpointMaker = std::function<std::unique_ptr<EngineEndpoint>(std::string& why)>;

class EngineCapture final : private BufferSink {
 public:
  // How often the worker reads its stream, and looks for a new default device.
  static constexpr DWORD kReadEveryMs = 40;
  static constexpr DWORD kLookForDefaultEveryMs = 480;
  // Buffers that wait for the GUI thread; a thread that falls further behind loses the newest.
  static constexpr int kQueued = 8;

  EngineCapture() = default;
  ~EngineCapture() override { Stop(); }
  EngineCapture(const EngineCapture&) = delete;
  EngineCapture& operator=(const EngineCapture&) = delete;

  // Starts the worker and waits until it has opened the first stream. False, with why, when
  // it cannot (no engine, no device, a stream refused); the worker has then ended.
  bool Start(EndpointMaker makeEndpoint, HWND window, UINT message, std::string& why);
  // Ends the worker; nothing when it does not run.
  void Stop();
  bool Running() const { return worker_.joinable(); }

  // Copies the oldest queued buffer into `buffer` (kBytesPerBuffer bytes); false when none.
  bool TakeBuffer(std::uint8_t* buffer);
  // Streams opened after the first: devices that went and new defaults.
  int Reopens() const { return reopens_; }

 private:
  // Reads the stream until stopped, opening the default device's again whenever it goes.
  void Listen(EngineEndpoint& endpoint);
  bool OpenStream(EngineEndpoint& endpoint, std::string& why);
  // Converts every waiting packet; fails when the stream has gone bad.
  HRESULT ReadStream();
  // Queues a converted buffer and tells the GUI thread.
  void OnBuffer(const std::uint8_t* buffer) override;

  std::thread worker_;
  HANDLE stop_ = nullptr;
  HWND window_ = nullptr;
  UINT message_ = 0;

  // The worker's own, while it runs.
  std::unique_ptr<EngineStream> stream_;
  std::unique_ptr<CaptureConverter> converter_;
  std::wstring device_;

  // Shared by the worker and the GUI thread.
  std::mutex queueLock_;
  std::uint8_t queue_[kQueued][kBytesPerBuffer] = {};
  int queueFirst_ = 0;
  int queueCount_ = 0;
  std::atomic<int> reopens_{0};
};

}  // namespace quill
