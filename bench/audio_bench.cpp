// The analysis of one captured buffer, next to the two 1024-point complex transforms alone as
// a reference library computes them; their ratio says what the analysis costs beyond them.
// Beside them, what the audio engine's source adds for each buffer: converting and resampling
// the device's float stereo that makes 1024 frames at 22050 Hz, at the rates devices mix at.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/capture_converter.h"
#include "audio/spectrum_analysis.h"

namespace {

using quill::kBytesPerBuffer;
using quill::kFramesPerBuffer;

// A chord with a little noise on both channels, the same for both benchmarks.
std::vector<std::uint8_t> MusicBuffer() {
  std::vector<std::uint8_t> buffer(kBytesPerBuffer);
  std::uint32_t seed = 7;
  for (int n = 0; n < kFramesPerBuffer; ++n) {
    for (int ch = 0; ch < 2; ++ch) {
      seed = seed * 214013u + 2531011u;
      const double t = 2 * 3.141592653589793 * n / kFramesPerBuffer;
      const double sample = 40 * std::sin(60 * t + ch) + 30 * std::sin(130 * t) +
                            20 * std::sin(210 * t) + static_cast<int>((seed >> 16) % 17) - 8;
      buffer[2 * n + ch] = static_cast<std::uint8_t>(128 + std::lround(sample));
    }
  }
  return buffer;
}

void BM_AnalyseBuffer(benchmark::State& run) {
  const std::vector<std::uint8_t> buffer = MusicBuffer();
  auto state = std::make_unique<quill::MusicState>();
  quill::MusicValues music;
  quill::ResetMusicForCapture(*state, music);
  quill::AnalyseBuffer(buffer.data(), *state, music);  // builds the tables outside the loop
  for (auto _ : run) {
    quill::AnalyseBuffer(buffer.data(), *state, music);
    benchmark::DoNotOptimize(music.values);
  }
}
BENCHMARK(BM_AnalyseBuffer);

void BM_ReferenceTwoTransforms(benchmark::State& run) {
  const std::vector<std::uint8_t> buffer = MusicBuffer();
  fftw_complex* in = fftw_alloc_complex(kFramesPerBuffer);
  fftw_complex* out = fftw_alloc_complex(kFramesPerBuffer);
  fftw_plan plan = fftw_plan_dft_1d(kFramesPerBuffer, in, out, FFTW_FORWARD, FFTW_MEASURE);
  for (auto _ : run) {
    for (int ch = 0; ch < 2; ++ch) {
      for (int n = 0; n < kFramesPerBuffer; ++n) {
        in[n][0] = buffer[2 * n + ch] - 128;
        in[n][1] = 0;
      }
      fftw_execute(plan);
      benchmark::DoNotOptimize(out[0][0]);
    }
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}
BENCHMARK(BM_ReferenceTwoTransforms);

struct Discard final : quill::BufferSink {
  void OnBuffer(const std::uint8_t* buffer) override { benchmark::DoNotOptimize(buffer[0]); }
};

void BM_ConvertOneBuffer(benchmark::State& run) {
  const int rate = static_cast<int>(run.range(0));
  const quill::CaptureFormat format{quill::SampleEncoding::kFloat32, 2, rate};
  const int frames = kFramesPerBuffer * rate / quill::kFramesPerSecond;
  std::vector<float> played(2 * static_cast<std::size_t>(frames));
  for (int n = 0; n < frames; ++n)
    played[2 * n] = played[2 * n + 1] =
        static_cast<float>(0.3 * std::sin(2 * 3.141592653589793 * 440 * n / rate) +
                           0.2 * std::sin(2 * 3.141592653589793 * 2584 * n / rate));
  quill::CaptureConverter converter(format);
  Discard sink;
  for (auto _ : run) {
    converter.Push(reinterpret_cast<const std::uint8_t*>(played.data()), frames, sink);
  }
}
BENCHMARK(BM_ConvertOneBuffer)->Arg(44100)->Arg(48000)->Arg(96000);

}  // namespace
