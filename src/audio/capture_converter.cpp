#include "audio/capture_converter.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quill {
namespace {

// About 60 dB of stop band, below the 8-bit samples' own steps, and a pass band to 9.7 kHz,
// well above the analysis's bands; the higher qualities cost several times as much for
// nothing the analysis can see. The halvings before it keep and stop as much.
constexpr int kResamplerQuality = 2;

float SampleAt(const std::uint8_t* p, SampleEncoding encoding) {
  switch (encoding) {
    case SampleEncoding::kFloat32: {
      float value;
      std::memcpy(&value, p, sizeof value);
      // A driver's NaN or infinity must not reach the resampler's filter state.
      return std::isfinite(value) ? value : 0.0f;
    }
    case SampleEncoding::kInt16:
      return static_cast<std::int16_t>(p[0] | p[1] << 8) * (1.0f / 32768.0f);
    case SampleEncoding::kInt24: {
      const std::uint32_t bits = p[0] << 8 | p[1] << 16 | static_cast<std::uint32_t>(p[2]) << 24;
      return static_cast<float>(static_cast<std::int32_t>(bits) * (1.0 / 2147483648.0));
    }
    case SampleEncoding::kInt32: {
      const std::uint32_t bits =
          p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
      return static_cast<float>(static_cast<std::int32_t>(bits) * (1.0 / 2147483648.0));
    }
  }
  return 0.0f;
}

// Rounded to the nearest step, with full scale clipped, so silence stays at 128.
std::uint8_t ToUnsignedByte(float sample) {
  const long level = std::lrint(sample * 128.0f);
  return static_cast<std::uint8_t>(std::clamp(level, -128L, 127L) + 128);
}

}  // namespace

int BytesPerSample(SampleEncoding encoding) {
  switch (encoding) {
    case SampleEncoding::kInt16:
      return 2;
    case SampleEncoding::kInt24:
      return 3;
    case SampleEncoding::kFloat32:
    case SampleEncoding::kInt32:
      return 4;
  }
  return 4;
}

CaptureConverter::CaptureConverter(const CaptureFormat& format) : format_(format) {
  if (format.channels < 1 || format.channels > kMaxCaptureChannels) {
    problem_ = "unsupported channel count " + std::to_string(format.channels);
    return;
  }
  if (format.framesPerSecond < kMinCaptureRate || format.framesPerSecond > kMaxCaptureRate) {
    problem_ = "unsupported rate " + std::to_string(format.framesPerSecond);
    return;
  }
  // The resampler's filter costs in proportion to the rate it reads, the halvings' far less.
  std::uint32_t divisor = 1;
  while (static_cast<std::uint32_t>(format.framesPerSecond) >= 2 * divisor * kFramesPerSecond)
    divisor *= 2;
  for (std::uint32_t d = 2; d <= divisor; d *= 2)
    halvings_.emplace_back(d == divisor ? HalfBandDecimator::Filter::kSteep
                                        : HalfBandDecimator::Filter::kShort);
  if (static_cast<std::uint32_t>(format.framesPerSecond) != divisor * kFramesPerSecond) {
    // The halved rate as a fraction, so that an odd rate is halved exactly too.
    int error = RESAMPLER_ERR_SUCCESS;
    resampler_ = speex_resampler_init_frac(
        2, static_cast<spx_uint32_t>(format.framesPerSecond), divisor * kFramesPerSecond,
        static_cast<spx_uint32_t>(format.framesPerSecond) / divisor, kFramesPerSecond,
        kResamplerQuality, &error);
    if (!resampler_) {
      problem_ = speex_resampler_strerror(error);
      return;
    }
    // The filter's delay would otherwise start every capture with a few milliseconds of zeros.
    speex_resampler_skip_zeros(resampler_);
  }
  valid_ = true;
}

CaptureConverter::~CaptureConverter() {
  if (resampler_) speex_resampler_destroy(resampler_);
}

void CaptureConverter::ToStereoFloat(const std::uint8_t* data, int frames) {
  if (!data) {
    std::fill(stereo_, stereo_ + 2 * frames, 0.0f);
    return;
  }
  // One channel is heard on both sides; of more, the first two are the front left and right.
  const int sampleBytes = BytesPerSample(format_.encoding);
  const int rightOffset = format_.channels > 1 ? sampleBytes : 0;
  const int frameBytes = BytesPerFrame(format_);
  for (int n = 0; n < frames; ++n) {
    const std::uint8_t* frame = data + static_cast<std::size_t>(n) * frameBytes;
    stereo_[2 * n] = SampleAt(frame, format_.encoding);
    stereo_[2 * n + 1] = SampleAt(frame + rightOffset, format_.encoding);
  }
}

void CaptureConverter::Emit(const float* frames, int count, BufferSink& sink) {
  for (int n = 0; n < count; ++n) {
    buffer_[2 * filled_] = ToUnsignedByte(frames[2 * n]);
    buffer_[2 * filled_ + 1] = ToUnsignedByte(frames[2 * n + 1]);
    if (++filled_ == kFramesPerBuffer) {
      sink.OnBuffer(buffer_);
      filled_ = 0;
    }
  }
}

void CaptureConverter::Resample(const float* in, int frames, BufferSink& sink) {
  spx_uint32_t left = static_cast<spx_uint32_t>(frames);
  while (left > 0) {
    spx_uint32_t taken = left;
    spx_uint32_t made = kResampledFrames;
    speex_resampler_process_interleaved_float(resampler_, in, &taken, resampled_, &made);
    Emit(resampled_, static_cast<int>(made), sink);
    if (taken == 0 && made == 0) return;  // cannot happen with room to write; never spin
    in += 2 * taken;
    left -= taken;
  }
}

void CaptureConverter::Push(const std::uint8_t* data, std::size_t frames, BufferSink& sink) {
  if (!valid_) return;
  const std::size_t frameBytes = static_cast<std::size_t>(BytesPerFrame(format_));
  while (frames > 0) {
    int chunk = static_cast<int>(std::min<std::size_t>(frames, kChunkFrames));
    ToStereoFloat(data, chunk);
    if (data) data += chunk * frameBytes;
    frames -= chunk;
    for (HalfBandDecimator& halving : halvings_) chunk = halving.Push(stereo_, chunk, stereo_);
    if (resampler_) {
      Resample(stereo_, chunk, sink);
    } else {
      Emit(stereo_, chunk, sink);
    }
  }
}

}  // namespace quill
