#include "audio/spectrum_analysis.h"

#include <cmath>
#include <cstdint>

namespace quill {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kEighthTurn = kFramesPerBuffer / 8;
constexpr int kQuarterTurn = kFramesPerBuffer / 4;
constexpr int kHalfTurn = kFramesPerBuffer / 2;

// Sine and cosine by their series on [0, π/4], with nothing but IEEE arithmetic, so that the
// tables, and with them every value, are the same bit for bit whichever maths library the
// build has.
void SeriesSinCos(double x, double& sine, double& cosine) {
  const double x2 = x * x;
  double sinTerm = x, cosTerm = 1.0;
  sine = x;
  cosine = 1.0;
  for (int n = 1; n <= 12; ++n) {
    sinTerm *= -x2 / ((2.0 * n) * (2.0 * n + 1.0));
    cosTerm *= -x2 / ((2.0 * n - 1.0) * (2.0 * n));
    sine += sinTerm;
    cosine += cosTerm;
  }
}

double StepAngle(int j) { return kTwoPi * j / kFramesPerBuffer; }

// (cos, sin) of 2πj/1024 for 0 <= j < 512, from the first eighth of the circle.
Complex TurnOf(int j) {
  const bool secondQuarter = j > kQuarterTurn;
  const int q = secondQuarter ? kHalfTurn - j : j;  // the cosine changes sign past a quarter
  double s, c;
  if (q <= kEighthTurn) {
    SeriesSinCos(StepAngle(q), s, c);
  } else {
    SeriesSinCos(StepAngle(kQuarterTurn - q), c, s);
  }
  return {secondQuarter ? -c : c, s};
}

Complex Times(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Radix 2, decimation in time, on input already in bit-reversed order. The butterflies of a
// stage are independent, so they run block by block, walking memory and twiddles in order.
void Transform(std::array<Complex, kFramesPerBuffer>& x, const SpectrumTables& tables) {
  for (int m = 1; m < kFramesPerBuffer; m *= 2) {
    const Complex* stage = &tables.twiddle[m - 1];
    for (int block = 0; block < kFramesPerBuffer; block += 2 * m) {
      Complex* low = &x[block];
      Complex* high = low + m;
      for (int k = 0; k < m; ++k) {
        const Complex t = Times(stage[k], high[k]);
        high[k] = {low[k].re - t.re, low[k].im - t.im};
        low[k] = {low[k].re + t.re, low[k].im + t.im};
      }
    }
  }
}

double Squared(double q) { return q * q; }

// ((value − min) / (max − min + 1))², 0 below the minimum.
double Normalised(double value, double min, double max) {
  const double q = (value - min) / (max - min + 1.0);
  return q < 0.0 ? 0.0 : Squared(q);
}

}  // namespace

std::uint8_t MagnitudeByte(Complex x) {
  const double scaled = std::sqrt(x.re * x.re + x.im * x.im) * 0.03125;
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(scaled));
}

void BuildSpectrumTables(SpectrumTables& tables) {
  for (int m = 1; m < kFramesPerBuffer; m *= 2) {
    // w[2m][k] is the k(512/m)-th step of the 1024-point circle.
    for (int k = 0; k < m; ++k) {
      const Complex turn = TurnOf(k * (kHalfTurn / m));
      tables.twiddle[m - 1 + k] = {turn.re, -turn.im};
    }
  }
  int j = 0;
  for (int i = 0; i < kFramesPerBuffer - 1; ++i) {
    tables.reversed[i] = static_cast<std::uint16_t>(j);
    int e = kHalfTurn;
    while (j >= e) {
      j -= e;
      e /= 2;
    }
    j += e;
  }
  tables.reversed[kFramesPerBuffer - 1] = kFramesPerBuffer - 1;
}

void AnalyseBuffer(const std::uint8_t* buffer, MusicState& state, MusicValues& music) {
  if (!state.tablesReady) {
    BuildSpectrumTables(state.tables);
    state.tablesReady = true;
  }
  SpectrumWorkspace& work = state.work;
  for (int ch = 0; ch < 2; ++ch) {
    auto& x = work.channels[ch];
    for (int n = 0; n < kFramesPerBuffer; ++n) {
      x[state.tables.reversed[n]] = {static_cast<double>(buffer[2 * n + ch] - 128), 0.0};
    }
    Transform(x, state.tables);
    for (int j = 0; j < kFramesPerBuffer; ++j) work.magnitudes[2 * j + ch] = MagnitudeByte(x[j]);
  }

  double* values = music.values;
  for (int m = 0; m < kBandCount; ++m) {
    unsigned sum[2] = {0, 0};
    for (int j = kFirstBandBin + kBinsPerBand * m; j < kFirstBandBin + kBinsPerBand * (m + 1);
         ++j) {
      sum[0] += work.magnitudes[2 * j];
      sum[1] += work.magnitudes[2 * j + 1];
    }
    values[MusicValues::kLeft + m] = sum[0] ? std::sqrt(static_cast<double>(sum[0])) * 100.0 : 0.0;
    values[MusicValues::kRight + m] = sum[1] ? std::sqrt(static_cast<double>(sum[1])) * 100.0 : 0.0;
  }
  for (int m = 0; m < kBandCount; ++m) {
    const double left = values[MusicValues::kLeft + m], right = values[MusicValues::kRight + m];
    if (left > state.bandMax[m]) state.bandMax[m] = left;
    if (right > state.bandMax[m]) state.bandMax[m] = right;
    // The minimum decays toward quieter input rather than jumping to it.
    if (left < state.bandMin[m] || right < state.bandMin[m]) state.bandMin[m] *= 0.9;
  }

  std::int64_t sumMid = 0, sumSide = 0;
  for (int n = 0; n < kFramesPerBuffer; ++n) {
    const int left = buffer[2 * n] - 128, right = buffer[2 * n + 1] - 128;
    const int mid = (left + right) / 2;  // truncates toward zero
    sumMid += mid * mid;
    sumSide += (left - right) * (left - right);
  }
  const double levels[kLevelCount] = {std::trunc(std::sqrt(static_cast<double>(sumMid))),
                                      std::trunc(std::sqrt(static_cast<double>(sumSide)))};
  for (int i = 0; i < kLevelCount; ++i) {
    // The level minimum follows at once.
    if (levels[i] < state.levelMin[i]) state.levelMin[i] = levels[i];
    if (levels[i] > state.levelMax[i]) state.levelMax[i] = levels[i];
  }

  for (int m = 0; m < kBandCount; ++m) {
    for (int channel : {MusicValues::kLeft, MusicValues::kRight}) {
      values[channel + m] = Normalised(values[channel + m], state.bandMin[m], state.bandMax[m]);
    }
  }
  for (int i = 0; i < kLevelCount; ++i) {
    values[MusicValues::kLoudness + i] =
        Normalised(levels[i], state.levelMin[i], state.levelMax[i]);
  }
}

}  // namespace quill
