#include "audio/capture_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "audio/spectrum_analysis.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr double kPi = 3.14159265358979323846;

struct Collected final : BufferSink {
  void OnBuffer(const std::uint8_t* buffer) override {
    buffers.emplace_back(buffer, buffer + kBytesPerBuffer);
  }
  std::vector<Bytes> buffers;
};

void PutSample(std::uint8_t* p, SampleEncoding encoding, double value) {
  switch (encoding) {
    case SampleEncoding::kFloat32: {
      const float f = static_cast<float>(value);
      std::memcpy(p, &f, sizeof f);
      return;
    }
    case SampleEncoding::kInt16: {
      const auto s = static_cast<std::int16_t>(std::lround(value * 32767));
      p[0] = s & 0xFF;
      p[1] = (s >> 8) & 0xFF;
      return;
    }
    case SampleEncoding::kInt24: {
      const auto s = static_cast<std::int32_t>(std::lround(value * 8388607));
      for (int i = 0; i < 3; ++i) p[i] = (s >> (8 * i)) & 0xFF;
      return;
    }
    case SampleEncoding::kInt32: {
      // 24 valid bits, left-aligned, as devices deliver them in 32-bit containers.
      const auto s = static_cast<std::int32_t>(std::lround(value * 8388607)) * 256;
      for (int i = 0; i < 4; ++i) p[i] = (static_cast<std::uint32_t>(s) >> (8 * i)) & 0xFF;
      return;
    }
  }
}

// `seconds` of a tone of `hz` at `level` (full scale 1) in channel 0, silence in the others
// but for channel 1, which gets the tone at half the level.
Bytes Tone(const CaptureFormat& format, double hz, double level, double seconds) {
  const int frames = static_cast<int>(seconds * format.framesPerSecond);
  const int sampleBytes = BytesPerSample(format.encoding);
  Bytes bytes(static_cast<std::size_t>(frames) * BytesPerFrame(format));
  for (int n = 0; n < frames; ++n) {
    const double s = level * std::sin(2 * kPi * hz * n / format.framesPerSecond);
    std::uint8_t* frame = &bytes[static_cast<std::size_t>(n) * BytesPerFrame(format)];
    for (int ch = 0; ch < format.channels; ++ch)
      PutSample(frame + ch * sampleBytes, format.encoding, ch == 0 ? s : ch == 1 ? s / 2 : 0.0);
  }
  return bytes;
}

std::vector<Bytes> Convert(const CaptureFormat& format, const Bytes& bytes) {
  CaptureConverter converter(format);
  EXPECT_TRUE(converter.Valid()) << converter.Problem();
  Collected sink;
  converter.Push(bytes.data(), bytes.size() / BytesPerFrame(format), sink);
  return sink.buffers;
}

int Crossings(const Bytes& buffer, int channel) {
  int crossings = 0;
  for (int n = 1; n < kFramesPerBuffer; ++n)
    crossings += (buffer[2 * n + channel] >= 128) != (buffer[2 * n - 2 + channel] >= 128);
  return crossings;
}

int Peak(const Bytes& buffer, int channel) {
  int peak = 0;
  for (int n = 0; n < kFramesPerBuffer; ++n)
    peak = std::max(peak, std::abs(buffer[2 * n + channel] - 128));
  return peak;
}

struct FormatCase {
  SampleEncoding encoding;
  int channels;
  int rate;
};

class EveryMixFormat : public ::testing::TestWithParam<FormatCase> {};

// A 1 kHz tone at half scale on the left, a quarter on the right: the right number of
// buffers for the time, the tone's pitch and level in each channel, mono heard on both sides.
TEST_P(EveryMixFormat, BecomesTheAnalysisBuffersAtThePitchAndLevelPlayed) {
  const FormatCase c = GetParam();
  const CaptureFormat format{c.encoding, c.channels, c.rate};
  const auto buffers = Convert(format, Tone(format, 1000.0, 0.5, 1.0));
  // One second is 22050 frames: 21 whole buffers, whatever the rate played.
  EXPECT_EQ(buffers.size(), 21u);
  ASSERT_GE(buffers.size(), 3u);
  const Bytes& settled = buffers[2];
  const double crossings = 2 * 1000.0 * kFramesPerBuffer / kFramesPerSecond;  // about 93
  EXPECT_NEAR(Crossings(settled, 0), crossings, 2);
  EXPECT_NEAR(Peak(settled, 0), 64, 2);
  if (c.channels == 1) {
    EXPECT_EQ(Peak(settled, 1), Peak(settled, 0));
  } else {
    EXPECT_NEAR(Crossings(settled, 1), crossings, 2);
    EXPECT_NEAR(Peak(settled, 1), 32, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryMixFormat,
                         ::testing::Values(FormatCase{SampleEncoding::kFloat32, 2, 48000},
                                           FormatCase{SampleEncoding::kFloat32, 2, 44100},
                                           FormatCase{SampleEncoding::kFloat32, 8, 96000},
                                           FormatCase{SampleEncoding::kFloat32, 1, 22050},
                                           FormatCase{SampleEncoding::kInt16, 2, 44100},
                                           FormatCase{SampleEncoding::kInt16, 1, 48000},
                                           FormatCase{SampleEncoding::kInt24, 6, 48000},
                                           FormatCase{SampleEncoding::kInt24, 2, 96000},
                                           FormatCase{SampleEncoding::kFloat32, 2, 88200},
                                           FormatCase{SampleEncoding::kInt16, 2, 95999},
                                           FormatCase{SampleEncoding::kInt32, 2, 192000},
                                           FormatCase{SampleEncoding::kInt16, 2, 768000}));

// The raw level of each band, read from a fresh analysis: its band maxima start at 0, so after
// one buffer they hold the louder channel's raw band values.
std::vector<double> RawBands(const Bytes& buffer) {
  auto state = std::make_unique<MusicState>();
  MusicValues music;
  AnalyseBuffer(buffer.data(), *state, music);
  return {state->bandMax, state->bandMax + kBandCount};
}

// What wave-in records at 22050 Hz: the tone on both channels, in 8-bit steps.
Bytes WaveInTone(double hz, double level) {
  Bytes buffer(kBytesPerBuffer);
  for (int n = 0; n < kFramesPerBuffer; ++n) {
    const double s = level * std::sin(2 * kPi * hz * (n + 3 * kFramesPerBuffer) / kFramesPerSecond);
    buffer[2 * n] = buffer[2 * n + 1] = static_cast<std::uint8_t>(std::lround(s * 128) + 128);
  }
  return buffer;
}

// A sweep across the analysis's six bands, from each of the rates devices mix at: every band
// the tone lies in keeps its raw level within 2 % of the wave-in recording's. The level is
// kept low, as music's is per bin, so that no bin's magnitude byte wraps.
TEST(CaptureConverterSweep, KeepsTheBandLevelsOfTheWaveInPath) {
  constexpr double kLevel = 12.0 / 128;
  for (int rate : {44100, 48000, 96000, 192000}) {
    const CaptureFormat format{SampleEncoding::kFloat32, 2, rate};
    for (double hz = 900; hz <= 5000; hz += 137) {
      Bytes played = Tone(format, hz, kLevel, 0.25);
      // Both channels at the full level, as the wave-in tone is.
      for (std::size_t i = 0; i + 8 <= played.size(); i += 8)
        std::memcpy(&played[i + 4], &played[i], 4);
      const auto buffers = Convert(format, played);
      ASSERT_GE(buffers.size(), 4u);
      const auto converted = RawBands(buffers[3]);
      const auto recorded = RawBands(WaveInTone(hz, kLevel));
      const int band = static_cast<int>((hz * kFramesPerBuffer / kFramesPerSecond - kFirstBandBin) /
                                        kBinsPerBand);
      ASSERT_GE(band, 0);
      ASSERT_LT(band, kBandCount);
      EXPECT_NEAR(converted[band], recorded[band], 0.02 * recorded[band])
          << hz << " Hz from " << rate << " Hz, band " << band;
    }
  }
}

// Sound above what 22050 Hz can hold is filtered away, not folded down into the bands: a
// 17 kHz tone at 48 kHz would land at 5.05 kHz if samples were merely dropped. Whatever folds
// back stays within the 8-bit samples' last step.
TEST(CaptureConverterSweep, DoesNotFoldHighSoundIntoTheBands) {
  for (int rate : {44100, 48000, 96000, 192000}) {
    for (double hz : {12500.0, 14000.0, 17000.0, 21000.0, 30000.0, 60000.0, 85000.0}) {
      if (hz >= rate / 2) continue;
      const CaptureFormat format{SampleEncoding::kFloat32, 2, rate};
      const auto buffers = Convert(format, Tone(format, hz, 0.5, 0.25));
      ASSERT_GE(buffers.size(), 4u);
      for (int channel : {0, 1}) EXPECT_LE(Peak(buffers[3], channel), 1) << hz << " Hz at " << rate;
    }
  }
}

TEST(CaptureConverter, SilenceFlaggedOrNotFiniteIsSilenceAndFullScaleIsClipped) {
  const CaptureFormat format{SampleEncoding::kFloat32, 2, 48000};
  CaptureConverter converter(format);
  Collected sink;
  converter.Push(nullptr, 48000 / 4, sink);
  Bytes garbage(4 * 2 * 4800);
  for (std::size_t i = 0; i < garbage.size(); i += 4) {
    const float f = (i / 4) % 2 ? NAN : INFINITY;
    std::memcpy(&garbage[i], &f, 4);
  }
  converter.Push(garbage.data(), 4800, sink);
  ASSERT_GE(sink.buffers.size(), 7u);
  for (const Bytes& buffer : sink.buffers)
    for (std::uint8_t b : buffer) ASSERT_EQ(b, 128);

  const CaptureFormat square{SampleEncoding::kInt16, 1, 22050};
  Bytes loud(2 * 22050);
  for (std::size_t n = 0; n < 22050; ++n) {
    const std::int16_t s = (n / 50) % 2 ? 32767 : -32768;
    loud[2 * n] = s & 0xFF;
    loud[2 * n + 1] = (s >> 8) & 0xFF;
  }
  const auto clipped = Convert(square, loud);
  ASSERT_GE(clipped.size(), 3u);
  int lowest = 255, highest = 0;
  for (std::uint8_t b : clipped[2])
    lowest = std::min<int>(lowest, b), highest = std::max<int>(highest, b);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 255);
}

// Halvings alone, a halving and the resampler, two halvings and the resampler.
TEST(CaptureConverter, PacketsOfAnySizeGiveTheSameBuffers) {
  for (int rate : {44100, 48000, 96000}) {
    const CaptureFormat format{SampleEncoding::kInt24, 3, rate};
    const Bytes played = Tone(format, 2584.0, 0.4, 0.5);
    const auto whole = Convert(format, played);
    CaptureConverter converter(format);
    Collected sink;
    const std::size_t frames = played.size() / BytesPerFrame(format);
    for (std::size_t n = 0, size = 1; n < frames; n += size, size = size * 3 % 1000 + 1)
      converter.Push(&played[n * BytesPerFrame(format)], std::min(size, frames - n), sink);
    EXPECT_EQ(sink.buffers, whole) << rate;
  }
}

TEST(CaptureConverter, RefusesFormatsOutOfRangeAndThenDoesNothing) {
  const CaptureFormat refused[] = {{SampleEncoding::kFloat32, 0, 48000},
                                   {SampleEncoding::kFloat32, 65, 48000},
                                   {SampleEncoding::kInt16, 2, 7999},
                                   {SampleEncoding::kInt16, 2, 768001}};
  for (const CaptureFormat& format : refused) {
    CaptureConverter converter(format);
    EXPECT_FALSE(converter.Valid());
    EXPECT_FALSE(converter.Problem().empty());
    Collected sink;
    const Bytes bytes(4 * 1024 * 8);
    converter.Push(bytes.data(), 1024, sink);
    EXPECT_TRUE(sink.buffers.empty());
  }
}

}  // namespace
}  // namespace quill
