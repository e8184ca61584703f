// The analysis of one captured buffer, next to the two 1024-point complex transforms alone as
// a reference library computes them; their ratio says what the analysis costs beyond them.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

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

}  // namespace
