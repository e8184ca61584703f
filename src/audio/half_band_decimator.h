#pragma once
// Halves the rate of float stereo exactly. A half-band filter's every other tap is zero and its
// middle one a half, so an output costs one multiplication for each pair of taps either side:
// the rates devices mix at (48, 96, 192 kHz) are brought this way to within a small step of
// the analysis's 22050 Hz, and 44.1 and 88.2 kHz all the way, before the dearer resampler
// does what remains at the lowest rate it can.

namespace quill {

class HalfBandDecimator {
 public:
  enum class Filter {
    // Keeps what lies below 0.225 of the input rate, stops (60 dB) what lies above 0.275: the
    // halving that ends nearest the analysis's rate, where the band kept must reach 9.9 kHz.
    kSteep,
    // Keeps below 0.1125, stops above 0.3875: a halving before that, whose output a steep one
    // filters again; all that must not fold is what would land below the steep one's band.
    kShort,
  };
  // Frames taken by one Push.
  static constexpr int kMaxFrames = 256;

  explicit HalfBandDecimator(Filter filter);

  // Takes `frames` (at most kMaxFrames) stereo frames, left and right interleaved, and writes
  // the halved frames to `out`, which may be `in` and has room for frames / 2 + 1 of them;
  // returns how many. The first output is centred on the first frame taken, silence before
  // it, so that the halving adds no delay.
  int Push(const float* in, int frames, float* out);

 private:
  static constexpr int kMostPairs = 19;
  // The offset of the outermost tap from the middle one.
  static constexpr int kMostReach = 2 * kMostPairs - 1;

  const float* taps_;  // the taps at offsets 1, 3, 5, ... from the middle
  int pairs_;
  int reach_;
  // The frames the next outputs need: from reach_ before the next middle on.
  float line_[2 * (2 * kMostReach + kMaxFrames)] = {};
  int length_;  // frames in line_
};

}  // namespace quill
