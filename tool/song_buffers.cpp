/*
 * Feeds a WAV file's samples to a BufferSink, up to a set number of buffers. Samples already in
 * the capture's format are cut straight into buffers; others have their encoding worked out and go
 * through a CaptureConverter in chunks. Both ways pass through a CountingSink, which enforces the
 * limit and tells the loops when to stop.
 */
#include "song_buffers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/music_state.h"

namespace quill::tool {
namespace {

constexpr unsigned kFormatPcm = 1;
constexpr unsigned kFormatFloat = 3;
// Frames converted at a time: the sink learns it has enough before the next chunk.
constexpr std::size_t kChunkFrames = 4096;

// Passes on buffers until it has had enough.
class CountingSink : public BufferSink {
 public:
  CountingSink(BufferSink& sink, std::size_t limit) : sink_(sink), limit_(limit) {}
  void OnBuffer(const std::uint8_t* buffer) override {
    // One Push may yield several buffers, so the limit is checked here as well as between chunks;
    // the surplus is dropped.
    if (count_ == limit_) return;
    ++count_;
    sink_.OnBuffer(buffer);
  }
  bool Full() const { return count_ == limit_; }

 private:
  BufferSink& sink_;
  std::size_t limit_;
  std::size_t count_ = 0;
};

// The converter's encoding of a file's samples; false when it has none. 8-bit samples, which
// WAV keeps unsigned, are widened to 16 bits first.
bool EncodingOf(const WavAudio& wav, SampleEncoding& encoding) {
  if (wav.channels == 0 || wav.blockAlign % wav.channels != 0) return false;
  const unsigned bytes = wav.blockAlign / wav.channels;
  // This also refuses a blockAlign of 0, by which PushChunks would otherwise divide.
  if (wav.bitsPerSample == 0 || wav.bitsPerSample > 8 * bytes) return false;
  if (wav.formatTag == kFormatFloat) {
    encoding = SampleEncoding::kFloat32;
    return bytes == 4 && wav.bitsPerSample == 32;
  }
  if (wav.formatTag != kFormatPcm) return false;
  // The container's size decides, not bitsPerSample: 24-bit samples stored in 4 bytes go as
  // kInt32.
  switch (bytes) {
    case 1:
    case 2:
      encoding = SampleEncoding::kInt16;
      return true;
    case 3:
      encoding = SampleEncoding::kInt24;
      return true;
    case 4:
      encoding = SampleEncoding::kInt32;
      return true;
    default:
      return false;
  }
}

void PushChunks(const WavAudio& wav, CaptureConverter& converter, CountingSink& sink) {
  const std::size_t frameBytes = wav.blockAlign;
  const std::size_t frames = wav.samples.size() / frameBytes;
  const auto* data = reinterpret_cast<const std::uint8_t*>(wav.samples.data());
  // One byte per channel means 8-bit samples.
  const bool widen = frameBytes == wav.channels;
  std::vector<std::uint8_t> wide(widen ? 2 * kChunkFrames * frameBytes : 0);
  for (std::size_t at = 0; at < frames && !sink.Full(); at += kChunkFrames) {
    const std::size_t count = std::min(kChunkFrames, frames - at);
    const std::uint8_t* chunk = data + at * frameBytes;
    if (widen) {
      for (std::size_t i = 0; i < count * frameBytes; ++i) {
        // Moves the unsigned midpoint 128 to 0 and scales to 16 bits, stored low byte first: 0
        // becomes -32768 (bytes 00 80), 128 becomes 0 and 255 becomes 32512 (00 7F).
        const int sample = (chunk[i] - 128) * 256;
        wide[2 * i] = static_cast<std::uint8_t>(sample & 0xFF);
        wide[2 * i + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xFF);
      }
      chunk = wide.data();
    }
    converter.Push(chunk, count, sink);
  }
}

}  // namespace

bool PlaySong(const WavAudio& wav, std::size_t maxBuffers, BufferSink& sink, std::string& message) {
  CountingSink counted(sink, maxBuffers);
  if (IsCaptureFormat(wav)) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(wav.samples.data());
    const std::size_t buffers = wav.samples.size() / kBytesPerBuffer;
    for (std::size_t i = 0; i < buffers && !counted.Full(); ++i)
      counted.OnBuffer(data + i * kBytesPerBuffer);
    return true;
  }
  CaptureFormat format;
  if (!EncodingOf(wav, format.encoding)) {
    message = Describe(wav) + " cannot be read: PCM of 8 to 32 bits or 32-bit floating point is";
    return false;
  }
  format.channels = static_cast<int>(wav.channels);
  // The cap keeps the unsigned rate within an int before the cast.
  format.framesPerSecond = static_cast<int>(std::min<std::uint32_t>(wav.framesPerSecond, 1u << 30));
  CaptureConverter converter(format);
  if (!converter.Valid()) {
    message = Describe(wav) + " cannot be converted: " + converter.Problem();
    return false;
  }
  PushChunks(wav, converter, counted);
  return true;
}

}  // namespace quill::tool
