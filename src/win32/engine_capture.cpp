/*
 * Runs an audio stream on a worker thread and hands its converted buffers to a window's thread
 * through a small locked ring. Start waits for the worker to report its first opening; the worker
 * then polls the stream and follows changes of the default device until Stop signals it. Each
 * queued buffer is announced by a posted message, which the receiver answers with TakeBuffer. The
 * stream and converter are used on the worker alone, while the queue is shared under queueLock_.
 */
#include "win32/engine_capture.h"

#include <audioclient.h>
#include <objbase.h>

#include <cstring>
#include <future>

namespace quill {
namespace {

// However a device misbehaves, one read of the stream takes no more than a second of sound.
constexpr UINT32 kMostFramesPerRead = 768000;
// The first stream must open within this, or listening through the engine is given up.
constexpr DWORD kFirstOpenMs = 5000;

}  // namespace

bool EngineCapture::Start(EndpointMaker makeEndpoint, HWND window, UINT message, std::string& why) {
  Stop();
  window_ = window;
  message_ = message;
  // Manual reset keeps the event signalled, so a stop requested while the device is still opening
  // is seen at the first wait in Listen.
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!stop_) {
    why = "no event for the worker";
    return false;
  }
  std::promise<std::string> opened;
  std::future<std::string> result = opened.get_future();
  worker_ = std::thread([this, makeEndpoint, &opened] {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      std::string problem;
      std::unique_ptr<EngineEndpoint> endpoint = makeEndpoint(problem);
      const bool open = endpoint && OpenStream(*endpoint, problem);
      // An empty string means success to Start, so a failure without a reason is given one.
      opened.set_value(open ? std::string() : problem.empty() ? "no stream" : problem);
      if (open) Listen(*endpoint);
      stream_.reset();
      converter_.reset();
    }  // the endpoint goes too, before COM does
    if (SUCCEEDED(com)) CoUninitialize();
  });
  // The worker refers to the local promise, so on a timeout Stop must join it before this function
  // returns, however long the opening takes.
  if (result.wait_for(std::chrono::milliseconds(kFirstOpenMs)) != std::future_status::ready) {
    why = "the device did not open within 5 seconds";
    Stop();  // the worker ends once the open returns
    return false;
  }
  why = result.get();
  if (why.empty()) return true;
  Stop();
  return false;
}

// Joins before closing the event, because the worker waits on that handle. Does no harm when
// nothing was started.
void EngineCapture::Stop() {
  if (worker_.joinable()) {
    SetEvent(stop_);
    worker_.join();
  }
  if (stop_) CloseHandle(stop_);
  stop_ = nullptr;
  std::lock_guard<std::mutex> hold(queueLock_);
  queueFirst_ = queueCount_ = 0;
}

// A lost stream is not reopened at once but at the next look for the default device. With no
// default device the stream is dropped, and later looks try again.
void EngineCapture::Listen(EngineEndpoint& endpoint) {
  DWORD sinceLook = 0;
  while (WaitForSingleObject(stop_, kReadEveryMs) == WAIT_TIMEOUT) {
    if (stream_ && FAILED(ReadStream())) stream_.reset();  // the device went
    sinceLook += kReadEveryMs;
    if (sinceLook < kLookForDefaultEveryMs) continue;
    sinceLook = 0;
    std::wstring now;
    const bool haveDefault = SUCCEEDED(endpoint.DefaultDevice(now));
    if (stream_ && (!haveDefault || now != device_)) stream_.reset();  // a new default
    std::string why;
    if (!stream_ && haveDefault && OpenStream(endpoint, why)) ++reopens_;
  }
}

bool EngineCapture::OpenStream(EngineEndpoint& endpoint, std::string& why) {
  std::unique_ptr<EngineStream> stream;
  std::wstring id;
  if (FAILED(endpoint.Open(stream, id, why)) || !stream) return false;
  auto converter = std::make_unique<CaptureConverter>(stream->Format());
  if (!converter->Valid()) {
    why = converter->Problem();
    return false;
  }
  // The members change after both parts have succeeded, so the converter always matches the format
  // of the stream beside it.
  stream_ = std::move(stream);
  converter_ = std::move(converter);
  device_ = id;
  return true;
}

HRESULT EngineCapture::ReadStream() {
  UINT32 read = 0;
  // The limit is tested between packets; whatever is left waits for the next call.
  while (read < kMostFramesPerRead) {
    const BYTE* data = nullptr;
    UINT32 frames = 0;
    DWORD flags = 0;
    HRESULT hr = stream_->NextPacket(data, frames, flags);
    if (FAILED(hr)) return hr;
    if (frames == 0) return S_OK;
    // A silent packet's bytes are whatever the buffer held before: not to be read.
    converter_->Push((flags & AUDCLNT_BUFFERFLAGS_SILENT) ? nullptr : data, frames, *this);
    // The packet's bytes belong to the stream again from here, so the conversion has to come
    // first.
    hr = stream_->ReleasePacket(frames);
    if (FAILED(hr)) return hr;
    read += frames;
  }
  return S_OK;
}

void EngineCapture::OnBuffer(const std::uint8_t* buffer) {
  {
    std::lock_guard<std::mutex> hold(queueLock_);
    // A full queue drops the newest buffer and posts nothing. Otherwise the slot wraps: with
    // queueFirst_ at kQueued - 1 and one buffer waiting, the next goes to slot 0.
    if (queueCount_ == kQueued) return;
    std::memcpy(queue_[(queueFirst_ + queueCount_) % kQueued], buffer, kBytesPerBuffer);
    ++queueCount_;
  }
  PostMessageA(window_, message_, 0, 0);
}

// Copies the oldest buffer under the lock, so the worker cannot refill its slot meanwhile. False
// covers a message that outlived its buffer because Stop emptied the queue.
bool EngineCapture::TakeBuffer(std::uint8_t* buffer) {
  std::lock_guard<std::mutex> hold(queueLock_);
  if (queueCount_ == 0) return false;
  std::memcpy(buffer, queue_[queueFirst_], kBytesPerBuffer);
  queueFirst_ = (queueFirst_ + 1) % kQueued;
  --queueCount_;
  return true;
}

}  // namespace quill
