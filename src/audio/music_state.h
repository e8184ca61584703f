#pragma once
// Everything the spectrum analysis keeps between buffers: the running extremes that
// normalise the music values, and the transform's tables and work space. The fourteen values
// themselves are kept apart, in MusicValues, for the pose reads them too.

#include <array>
#include <cstdint>

#include "body/music_values.h"

namespace quill {

// One captured buffer: 1024 stereo frames of unsigned 8-bit samples, left then right.
constexpr int kFramesPerBuffer = 1024;
constexpr int kBytesPerBuffer = 2 * kFramesPerBuffer;
constexpr int kFramesPerSecond = 22050;
constexpr int kBandCount = MusicValues::kBandsPerChannel;
constexpr int kLevelCount = 2;  // loudness and stereo difference

struct Complex {
  double re = 0.0;
  double im = 0.0;
};

// Built by the first analysis and kept for the life of the process.
struct SpectrumTables {
  // Stage N = 2m uses w = (cos(2πk/N), −sin(2πk/N)) for k < m only, so stage m's entries
  // start at twiddle[m − 1]: 1 + 2 + ... + 512 = 1023 entries in all.
  std::array<Complex, kFramesPerBuffer - 1> twiddle;
  std::array<std::uint16_t, kFramesPerBuffer> reversed;  // 10-bit bit reversal
};

// Rebuilt for every buffer; kept here so that no buffer allocates.
struct SpectrumWorkspace {
  std::array<std::array<Complex, kFramesPerBuffer>, 2> channels;
  std::array<std::uint8_t, kBytesPerBuffer> magnitudes;  // left and right interleaved
};

struct MusicState {
  // One pair per band, shared by both channels; 0 when the process starts.
  double bandMax[kBandCount] = {};
  double bandMin[kBandCount] = {};
  double levelMax[kLevelCount] = {};
  double levelMin[kLevelCount] = {};
  bool tablesReady = false;
  SpectrumTables tables;
  SpectrumWorkspace work;
};

// What every opening of the capture does: the values to 0 and band 0's and the levels'
// extremes to their starting range. Bands 1 to 5 keep what earlier captures learnt.
void ResetMusicForCapture(MusicState& state, MusicValues& music);

}  // namespace quill
