#pragma once
// The fourteen numbers the figures dance to, each from 0 to just under 1. The spectrum
// analysis or the invented music writes them; the pose update reads them.

namespace quill {

struct MusicValues {
  static constexpr int kCount = 14;
  static constexpr int kBandsPerChannel = 6;
  static constexpr int kLeft = 0;   // the left channel's six bands
  static constexpr int kRight = 6;  // the right channel's six bands
  static constexpr int kLoudness = 12;
  static constexpr int kStereoDifference = 13;

  double values[kCount] = {};
};

}  // namespace quill
