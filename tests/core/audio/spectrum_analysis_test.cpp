/*
 * Checks the spectrum analysis against values worked out by hand and against a slow direct Fourier
 * transform. Test signals are interleaved stereo bytes round 128, built from patterns whose bins
 * and magnitudes are known exactly or from rounded sines. Most tests pass them through Fresh,
 * which keeps state from one buffer to the next, so the order of OpenCapture and Analyse is part
 * of what is tested. The expected values follow one formula: ((raw − min) / (max − min + 1))²,
 * with min and max as they stand after the buffer has updated them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/spectrum_analysis.h"

namespace quill {
namespace {

using Buffer = std::vector<std::uint8_t>;

constexpr double kPi = 3.14159265358979323846;

// Signed samples per channel; 128 is silence.
Buffer Frames(int frames, int (*left)(int n), int (*right)(int n)) {
  // Frames beyond the count keep 128, so a short signal ends in silence.
  Buffer buffer(kBytesPerBuffer, 128);
  for (int n = 0; n < frames; ++n) {
    buffer[2 * n] = static_cast<std::uint8_t>(128 + left(n));
    buffer[2 * n + 1] = static_cast<std::uint8_t>(128 + right(n));
  }
  return buffer;
}

int Silent(int) { return 0; }

// Bin 128 (band 2) only: |X| = 256 (22 + 11√2) ≈ 9614, so trunc(|X| / 32) = 300.
int Bin128Magnitude300(int n) {
  static constexpr int kPattern[8] = {0, 11, 22, 11, 0, -11, -22, -11};
  return kPattern[n % 8];
}

// Bin 64 (band 0) with |X| = 64 · 2 |16 − i| ≈ 2052: magnitude byte 64, band sum 64, raw 800.
int Bin64Raw800(int n) {
  static constexpr int kPattern[16] = {16, 0, 0, 0, 1, 0, 0, 0, -16, 0, 0, 0, -1, 0, 0, 0};
  return kPattern[n % 16];
}

// A whole number of cycles fits the buffer, so the energy stays in one bin apart from what
// rounding to integers spreads.
int Tone(int bin, int amplitude, int n) {
  return static_cast<int>(std::lround(amplitude * std::sin(2 * kPi * bin * n / kFramesPerBuffer)));
}

int BandCentre(int band) { return kFirstBandBin + kBinsPerBand * band + kBinsPerBand / 2; }

// The analysis state and values of a fresh process; the state is large, so it lives on the heap.
struct Fresh {
  std::unique_ptr<MusicState> state = std::make_unique<MusicState>();
  MusicValues music;
  void Analyse(const Buffer& buffer) { AnalyseBuffer(buffer.data(), *state, music); }
  void OpenCapture() { ResetMusicForCapture(*state, music); }
};

TEST(SpectrumTables, MatchTheirDefinitions) {
  auto tables = std::make_unique<SpectrumTables>();
  BuildSpectrumTables(*tables);
  for (int m = 1; m < kFramesPerBuffer; m *= 2) {
    for (int k = 0; k < m; ++k) {
      // The stages lie end to end, the one with m factors starting at m − 1: for m = 4 and k = 1
      // that is index 4, with angle π/4.
      const Complex w = tables->twiddle[m - 1 + k];
      ASSERT_NEAR(w.re, std::cos(kPi * k / m), 1e-15) << "stage " << 2 * m << " k " << k;
      ASSERT_NEAR(w.im, -std::sin(kPi * k / m), 1e-15) << "stage " << 2 * m << " k " << k;
    }
  }
  for (int i = 0; i < kFramesPerBuffer; ++i) {
    int reversed = 0;
    // Ten bits index 1024 frames: 1 reverses to 512 and 3 to 768.
    for (int bit = 0; bit < 10; ++bit) reversed |= ((i >> bit) & 1) << (9 - bit);
    ASSERT_EQ(tables->reversed[i], reversed) << i;
  }
}

TEST(SpectrumAnalysis, MagnitudeBytesAgreeWithADirectTransform) {
  // A fixed noisy signal, loud enough that many bins pass 255 and wrap.
  std::uint32_t seed = 12345;
  Buffer buffer(kBytesPerBuffer);
  for (std::uint8_t& byte : buffer) {
    seed = seed * 214013u + 2531011u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  for (int n = 0; n < kFramesPerBuffer; ++n) {
    // The left channel becomes a tone in bin 100 plus a quarter of the noise. It stays between 36
    // and 219, so no sample wraps; the tone's magnitude, about 60 · 512 / 32 = 960, does. The
    // right channel stays plain noise.
    buffer[2 * n] = static_cast<std::uint8_t>(128 + Tone(100, 60, n) + (buffer[2 * n] - 128) / 4);
  }
  Fresh fresh;
  fresh.Analyse(buffer);
  // e^(−2πi·jn/1024) depends only on jn mod 1024.
  std::vector<long double> cosine(kFramesPerBuffer), sine(kFramesPerBuffer);
  for (int k = 0; k < kFramesPerBuffer; ++k) {
    const long double angle = 2 * static_cast<long double>(kPi) * k / kFramesPerBuffer;
    cosine[k] = std::cos(angle);
    sine[k] = -std::sin(angle);
  }
  int wrapped = 0;
  for (int ch = 0; ch < 2; ++ch) {
    for (int j = 0; j < kFramesPerBuffer; ++j) {
      long double re = 0, im = 0;
      for (int n = 0; n < kFramesPerBuffer; ++n) {
        // The product is at most 1023 · 1023, well within an int.
        const int k = (j * n) % kFramesPerBuffer;
        re += (buffer[2 * n + ch] - 128) * cosine[k];
        im += (buffer[2 * n + ch] - 128) * sine[k];
      }
      const long double scaled = std::sqrt(re * re + im * im) / 32;
      // Next to a whole number, tiny rounding differences between the two transforms could
      // truncate to different integers.
      if (std::fabs(scaled - std::round(scaled)) < 1e-6) continue;  // too close to call
      const unsigned expected = static_cast<unsigned>(scaled) % 256;
      if (scaled >= 256) ++wrapped;
      ASSERT_EQ(fresh.state->work.magnitudes[2 * j + ch], expected)
          << "channel " << ch << " bin " << j;
    }
  }
  // Guards the test itself: without a wrapped bin, a version that clamped at 255 could pass too.
  EXPECT_GT(wrapped, 0);
}

TEST(SpectrumAnalysis, MagnitudeByteKeepsTheLowEightBits) {
  struct Case {
    Complex x;
    int expected;
  } cases[] = {
      {{9600, 0}, 44},     // 300
      {{0, -9632}, 45},    // 301
      {{8191.9, 0}, 255},  // just under 256
      {{8192, 0}, 0},      // 256 wraps
      {{96, 128}, 5},      // |x| = 160
      {{31.9, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MagnitudeByte(c.x), c.expected) << c.x.re << "," << c.x.im;
}

TEST(SpectrumAnalysis, SilenceGivesZerosWhileBandZeroMinimumDecays) {
  Fresh fresh;
  fresh.OpenCapture();
  const Buffer silence = Frames(kFramesPerBuffer, Silent, Silent);
  // Opening sets the minimum to 100, and each silent buffer takes off a tenth: 100, 90, 81, 72.9.
  // The level minimums drop to 0 at once.
  const double expectedMin[] = {90, 81, 72.9};
  for (double min : expectedMin) {
    fresh.Analyse(silence);
    for (double value : fresh.music.values) EXPECT_EQ(value, 0.0);
    EXPECT_DOUBLE_EQ(fresh.state->bandMin[0], min);
    EXPECT_EQ(fresh.state->levelMin[0], 0.0);
    EXPECT_EQ(fresh.state->levelMin[1], 0.0);
  }
  EXPECT_EQ(fresh.state->bandMin[1], 0.0);  // 0 is not below 0
  EXPECT_EQ(fresh.state->bandMax[0], 1500.0);
}

TEST(SpectrumAnalysis, EqualChannelsHaveNoStereoDifference) {
  Fresh fresh;
  fresh.OpenCapture();
  fresh.Analyse(Frames(kFramesPerBuffer, Bin128Magnitude300, Bin128Magnitude300));
  EXPECT_EQ(fresh.state->levelMin[1], 0.0);  // the raw difference was 0 and the minimum follows
  EXPECT_EQ(fresh.music.values[MusicValues::kStereoDifference], 0.0);
  for (int m = 0; m < kBandCount; ++m) {
    EXPECT_EQ(fresh.music.values[MusicValues::kLeft + m],
              fresh.music.values[MusicValues::kRight + m]);
  }
}

TEST(SpectrumAnalysis, FirstBufferOfAPureLeftSignalWrapsItsMagnitude) {
  Fresh fresh;  // no capture opened: every band's extremes are still 0
  fresh.Analyse(Frames(kFramesPerBuffer, Bin128Magnitude300, Silent));
  EXPECT_EQ(fresh.state->work.magnitudes[2 * 128], 44);  // 300, not 255
  // The wrapped byte 44 gives a raw value of about 663. The maximum rises to it at once and the
  // minimum is 0, hence raw / (raw + 1), squared.
  const double raw = std::sqrt(44.0) * 100;
  EXPECT_DOUBLE_EQ(fresh.state->bandMax[2], raw);
  EXPECT_DOUBLE_EQ(fresh.music.values[2], (raw / (raw + 1)) * (raw / (raw + 1)));
  for (int m = 0; m < kBandCount; ++m)
    EXPECT_EQ(fresh.music.values[MusicValues::kRight + m], 0.0) << m;
}

// Both channels of a band share one minimum. The silent right side takes it from 100 to 90 before
// the left is normalised, so the left gets (800 − 90) / (1500 − 90 + 1) = 710 / 1411, squared.
TEST(SpectrumAnalysis, RightChannelSilenceStillLowersTheSharedMinimum) {
  Fresh fresh;
  fresh.OpenCapture();
  fresh.Analyse(Frames(kFramesPerBuffer, Bin64Raw800, Silent));
  EXPECT_DOUBLE_EQ(fresh.state->bandMin[0], 90.0);
  EXPECT_DOUBLE_EQ(fresh.music.values[0], (710.0 / 1411) * (710.0 / 1411));
  EXPECT_EQ(fresh.music.values[MusicValues::kRight], 0.0);
}

TEST(SpectrumAnalysis, RawEightHundredJustAfterOpeningGivesAboutAQuarter) {
  Fresh fresh;
  fresh.Analyse(Frames(kFramesPerBuffer, Silent, Silent));  // an earlier capture
  fresh.OpenCapture();
  fresh.Analyse(Frames(kFramesPerBuffer, Bin64Raw800, Bin64Raw800));
  // Neither channel is below 100 here, so the minimum stays: (800 − 100) / (1500 − 100 + 1) = 700
  // / 1401. The silent buffer before the opening leaves no trace in band 0.
  EXPECT_DOUBLE_EQ(fresh.music.values[0], (700.0 / 1401) * (700.0 / 1401));
  EXPECT_NEAR(fresh.music.values[0], 0.25, 0.001);
  EXPECT_DOUBLE_EQ(fresh.music.values[MusicValues::kRight], fresh.music.values[0]);
}

TEST(SpectrumAnalysis, LevelsUseTruncatedIntegerSums) {
  Fresh fresh;
  fresh.OpenCapture();
  // 1000 frames of left −3, right 0: mid = trunc(−1.5) = −1, so Σ mid² = 1000 → 31, and
  // Σ (left − right)² = 9000 → 94.
  fresh.Analyse(Frames(
      1000, [](int) { return -3; }, Silent));
  // The levels open with a minimum of 20 and a maximum of 400: 31 − 20 = 11 and 94 − 20 = 74, each
  // over 400 − 20 + 1 = 381.
  EXPECT_DOUBLE_EQ(fresh.music.values[MusicValues::kLoudness], (11.0 / 381) * (11.0 / 381));
  EXPECT_DOUBLE_EQ(fresh.music.values[MusicValues::kStereoDifference], (74.0 / 381) * (74.0 / 381));
  // A quieter buffer moves the level minimum at once and normalises against it.
  fresh.Analyse(Frames(
      10, [](int) { return -3; }, Silent));  // Σ mid² = 10 → 3, Σ side² = 90 → 9
  EXPECT_EQ(fresh.state->levelMin[0], 3.0);
  EXPECT_EQ(fresh.state->levelMin[1], 9.0);
  // Loudness equals its new minimum: 3 − 3 = 0.
  EXPECT_EQ(fresh.music.values[MusicValues::kLoudness], 0.0);
}

TEST(SpectrumAnalysis, ATonePerBandLightsThatBand) {
  for (int band = 0; band < kBandCount; ++band) {
    Fresh fresh;
    fresh.OpenCapture();
    // A chord of all six tones first, so that every band has a maximum to be measured against.
    Buffer chord(kBytesPerBuffer);
    for (int n = 0; n < kFramesPerBuffer; ++n) {
      int sample = 0;
      // Amplitude 15 keeps each tone's magnitude near 15 · 512 / 32 = 240, below the wrap at 256,
      // and the six together within ±90, which fits a byte.
      for (int m = 0; m < kBandCount; ++m) sample += Tone(BandCentre(m), 15, n);
      chord[2 * n] = chord[2 * n + 1] = static_cast<std::uint8_t>(128 + sample);
    }
    fresh.Analyse(chord);
    Buffer tone(kBytesPerBuffer);
    for (int n = 0; n < kFramesPerBuffer; ++n) {
      tone[2 * n] = tone[2 * n + 1] =
          static_cast<std::uint8_t>(128 + Tone(BandCentre(band), 15, n));
    }
    // The tone's band comes back to about the raw value the chord gave it, near its maximum, while
    // the other bands fall to almost nothing.
    fresh.Analyse(tone);
    for (int m = 0; m < kBandCount; ++m) {
      for (int channel : {MusicValues::kLeft, MusicValues::kRight}) {
        const double value = fresh.music.values[channel + m];
        if (m == band) {
          EXPECT_GT(value, 0.9) << "tone in band " << band << ", value " << channel + m;
        } else {
          EXPECT_LT(value, 0.1) << "tone in band " << band << ", value " << channel + m;
        }
      }
    }
  }
}

TEST(SpectrumAnalysis, OpeningResetsValuesAndBandZeroOnly) {
  Fresh fresh;
  // The left signal raises band 2 and the right one band 0, so the opening has something to keep
  // and something to reset.
  fresh.Analyse(Frames(kFramesPerBuffer, Bin128Magnitude300, Bin64Raw800));
  const double band2Max = fresh.state->bandMax[2];
  fresh.OpenCapture();
  for (double value : fresh.music.values) EXPECT_EQ(value, 0.0);
  EXPECT_EQ(fresh.state->bandMin[0], 100.0);
  EXPECT_EQ(fresh.state->bandMax[0], 1500.0);
  EXPECT_EQ(fresh.state->levelMin[1], 20.0);
  EXPECT_EQ(fresh.state->levelMax[0], 400.0);
  EXPECT_EQ(fresh.state->bandMax[2], band2Max);
  // The tables do not depend on the capture, so opening another leaves them marked as built.
  EXPECT_TRUE(fresh.state->tablesReady);
}

}  // namespace
}  // namespace quill
