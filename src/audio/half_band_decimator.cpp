#include "audio/half_band_decimator.h"

#include <cstring>
#include <iterator>

namespace quill {
namespace {

// Windowed sincs (a Kaiser window of beta 5.65), of 75 and 19 taps, the side taps scaled to add
// up to a half so that a steady level passes unchanged. Written out rather than computed, so
// that no library's sine can make one build's taps differ from the other's.
constexpr float kSteepTaps[] = {
    0.317653812f,   -0.104309217f,   0.060729876f,     -0.0414511661f,  0.0303267726f,
    -0.0229643485f, 0.0176816547f,   -0.0136975202f,   0.0105996558f,   -0.00814859342f,
    0.00619376577f, -0.0046335481f,  0.00339470593f,   -0.00242122917f, 0.0016680452f,
    -0.0010974139f, 0.000676857784f, -0.000377991946f, 0.000175882687f,
};
constexpr float kShortTaps[] = {
    0.308622133f, -0.0793002701f, 0.0271233132f, -0.00716896514f, 0.00072378891f,
};

}  // namespace

HalfBandDecimator::HalfBandDecimator(Filter filter)
    : taps_(filter == Filter::kSteep ? kSteepTaps : kShortTaps),
      pairs_(filter == Filter::kSteep ? static_cast<int>(std::size(kSteepTaps))
                                      : static_cast<int>(std::size(kShortTaps))),
      reach_(2 * pairs_ - 1),
      length_(reach_) {
  static_assert(std::size(kSteepTaps) <= kMostPairs && std::size(kShortTaps) <= kMostPairs);
}

int HalfBandDecimator::Push(const float* in, int frames, float* out) {
  std::memcpy(line_ + 2 * length_, in, sizeof(float) * 2 * frames);
  length_ += frames;
  int made = 0;
  int middle = reach_;
  for (; middle + reach_ < length_; middle += 2) {
    const float* centre = line_ + 2 * middle;
    float left = 0.5f * centre[0];
    float right = 0.5f * centre[1];
    for (int k = 0; k < pairs_; ++k) {
      const int offset = 2 * (2 * k + 1);
      left += taps_[k] * (centre[-offset] + centre[offset]);
      right += taps_[k] * (centre[1 - offset] + centre[1 + offset]);
    }
    out[2 * made] = left;
    out[2 * made + 1] = right;
    ++made;
  }
  // Keep what the next middle needs before it, and whatever came after it.
  const int dropped = middle - reach_;
  length_ -= dropped;
  std::memmove(line_, line_ + 2 * dropped, sizeof(float) * 2 * length_);
  return made;
}

}  // namespace quill
