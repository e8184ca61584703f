#include "audio/half_band_decimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quill {
namespace {

using Filter = HalfBandDecimator::Filter;

constexpr double kPi = 3.14159265358979323846;

// Halves `frames` stereo frames, pushed in pieces of the given sizes in turn.
std::vector<float> Halve(Filter filter, const std::vector<float>& in,
                         const std::vector<int>& pieces = {HalfBandDecimator::kMaxFrames}) {
  HalfBandDecimator halving(filter);
  std::vector<float> out;
  const int frames = static_cast<int>(in.size() / 2);
  std::vector<float> piece(2 * HalfBandDecimator::kMaxFrames);
  for (int at = 0, k = 0; at < frames; ++k) {
    const int count = std::min(pieces[k % pieces.size()], frames - at);
    std::copy(in.begin() + 2 * at, in.begin() + 2 * (at + count), piece.begin());
    const int made = halving.Push(piece.data(), count, piece.data());
    EXPECT_LE(made, count / 2 + 1);
    out.insert(out.end(), piece.begin(), piece.begin() + 2 * made);
    at += count;
  }
  return out;
}

// A tone at `fraction` of the input rate, full scale on the left, a half on the right.
std::vector<float> Tone(double fraction, int frames) {
  std::vector<float> tone(2 * static_cast<std::size_t>(frames));
  for (int n = 0; n < frames; ++n) {
    tone[2 * n] = static_cast<float>(std::sin(2 * kPi * fraction * n));
    tone[2 * n + 1] = tone[2 * n] / 2;
  }
  return tone;
}

// The tone's level after the halving, once the filter has filled, in decibels of the played.
double GainDb(Filter filter, double fraction, int channel) {
  const std::vector<float> out = Halve(filter, Tone(fraction, 8192));
  double played = channel == 0 ? 1.0 : 0.5, power = 0;
  int counted = 0;
  for (std::size_t n = 200; n < out.size() / 2; ++n, ++counted)
    power += out[2 * n + channel] * out[2 * n + channel];
  return 20 * std::log10(std::sqrt(2 * power / counted) / played);
}

struct BandCase {
  Filter filter;
  double from, to;  // fractions of the input rate
  bool kept;        // within 0.02 dB, or 58 dB down
};

// Each filter keeps its band flat and stops what would fold into it.
TEST(HalfBandDecimator, KeepsItsBandAndStopsWhatWouldFold) {
  const BandCase cases[] = {{Filter::kSteep, 0.002, 0.225, true},
                            {Filter::kSteep, 0.275, 0.499, false},
                            {Filter::kShort, 0.002, 0.1125, true},
                            {Filter::kShort, 0.3875, 0.499, false}};
  for (const BandCase& c : cases) {
    for (int step = 0; step <= 20; ++step) {
      const double fraction = c.from + (c.to - c.from) * step / 20;
      for (int channel : {0, 1}) {
        const double gain = GainDb(c.filter, fraction, channel);
        if (c.kept) {
          EXPECT_NEAR(gain, 0.0, 0.02) << fraction << " of the rate, channel " << channel;
        } else {
          EXPECT_LT(gain, -58.0) << fraction << " of the rate, channel " << channel;
        }
      }
    }
  }
}

// The output is centred where the input was, at half the index, whatever the pieces pushed:
// a click at frame 40 is heard at frame 20, a steady level passes unchanged.
TEST(HalfBandDecimator, AddsNoDelayAndKeepsASteadyLevel) {
  for (Filter filter : {Filter::kSteep, Filter::kShort}) {
    std::vector<float> click(2 * 400, 0.0f);
    click[2 * 40] = 1.0f;
    const std::vector<float> out = Halve(filter, click, {1, 7, 256, 3, 64});
    EXPECT_EQ(out, Halve(filter, click));
    ASSERT_GT(out.size(), 2u * 40);
    EXPECT_FLOAT_EQ(out[2 * 20], 0.5f);
    for (int k = 1; k < 20; ++k) {
      EXPECT_FLOAT_EQ(out[2 * (20 - k)], out[2 * (20 + k)]) << k;
      EXPECT_LT(std::abs(out[2 * (20 + k)]), 0.5f) << k;
    }
    EXPECT_EQ(out[2 * 20 + 1], 0.0f) << "the right channel stays silent";

    const std::vector<float> level = Halve(filter, std::vector<float>(2 * 400, -0.75f));
    for (std::size_t n = 40; n < level.size(); ++n) EXPECT_NEAR(level[n], -0.75f, 1e-6f) << n;
  }
}

}  // namespace
}  // namespace quill
