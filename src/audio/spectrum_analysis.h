#pragma once
// Turns one captured buffer into the fourteen music values: six frequency bands per channel
// from a 1024-point transform, the loudness and the stereo difference, each normalised
// against running extremes so that the values fill 0 to 1 whatever the recording level.

#include <cstdint>

#include "audio/music_state.h"

namespace quill {

// Band m covers the 32 bins from 41 + 32m.
constexpr int kFirstBandBin = 41;
constexpr int kBinsPerBand = 32;

// trunc(|x| / 32) kept modulo 256, as the byte it is stored in.
std::uint8_t MagnitudeByte(Complex x);

// Builds the twiddle factors and the bit reversal.
void BuildSpectrumTables(SpectrumTables& tables);

// Analyses kBytesPerBuffer bytes, building the tables first if they do not exist yet.
void AnalyseBuffer(const std::uint8_t* buffer, MusicState& state, MusicValues& music);

}  // namespace quill
