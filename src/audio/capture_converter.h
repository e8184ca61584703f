#pragma once
// Turns what a sound device delivers in its own format (float or integer samples, any rate,
// any number of channels) into the analysis's buffers: 1024 stereo frames of unsigned 8-bit
// samples at 22050 frames a second. The rate is changed by real filters, so that sound above
// the analysis's range does not fold back into its bands: exact halvings first, as many as keep
// the rate at or above 22050, then speexdsp's resampler for what remains, if anything does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/half_band_decimator.h"
#include "audio/music_state.h"

// speexdsp's resampler, kept out of this header.
struct SpeexResamplerState_;

namespace quill {

enum class SampleEncoding {
  kFloat32,  // IEEE single, full scale ±1
  kInt16,
  kInt24,  // three bytes, packed
  kInt32,  // also 24 or 20 valid bits left-aligned in 32
};

struct CaptureFormat {
  SampleEncoding encoding = SampleEncoding::kFloat32;
  int channels = 2;
  int framesPerSecond = 48000;
};

// The rates and channel counts a converter takes.
constexpr int kMinCaptureRate = 8000;
constexpr int kMaxCaptureRate = 768000;
constexpr int kMaxCaptureChannels = 64;

int BytesPerSample(SampleEncoding encoding);
inline int BytesPerFrame(const CaptureFormat& format) {
  return format.channels * BytesPerSample(format.encoding);
}

// Receives each finished buffer of kBytesPerBuffer bytes.
class BufferSink {
 public:
  virtual ~BufferSink() = default;
  virtual void OnBuffer(const std::uint8_t* buffer) = 0;
};

class CaptureConverter {
 public:
  // Check Valid(): a format out of range, or a resampler that cannot be made, gives none.
  explicit CaptureConverter(const CaptureFormat& format);
  ~CaptureConverter();
  CaptureConverter(const CaptureConverter&) = delete;
  CaptureConverter& operator=(const CaptureConverter&) = delete;

  bool Valid() const { return valid_; }
  // Why the format was refused; empty when Valid().
  const std::string& Problem() const { return problem_; }
  const CaptureFormat& Format() const { return format_; }

  // Converts `frames` frames of the device's format; null data is that many frames of
  // silence. Hands every buffer that fills to the sink; the rest waits for the next call.
  // Allocates nothing, however many frames come.
  void Push(const std::uint8_t* data, std::size_t frames, BufferSink& sink);

 private:
  // Frames of the device's format converted to float stereo at a time.
  static constexpr int kChunkFrames = HalfBandDecimator::kMaxFrames;
  // 256 frames at 8000 a second make under 706 at 22050; the resampler may hold a few back.
  static constexpr int kResampledFrames = 1024;

  void ToStereoFloat(const std::uint8_t* data, int frames);
  void Resample(const float* in, int frames, BufferSink& sink);
  void Emit(const float* frames, int count, BufferSink& sink);

  CaptureFormat format_;
  std::string problem_;
  bool valid_ = false;
  std::vector<HalfBandDecimator> halvings_;
  // Null when the halvings alone make 22050 frames a second.
  ::SpeexResamplerState_* resampler_ = nullptr;
  float stereo_[2 * kChunkFrames] = {};
  float resampled_[2 * kResampledFrames] = {};
  std::uint8_t buffer_[kBytesPerBuffer] = {};
  int filled_ = 0;  // frames of buffer_ written
};

}  // namespace quill
