#pragma once
// A pseudo-random generator of 0 to 32767. Its recurrence is fixed so that one seed gives the
// same figures on every platform. The parade owns the one that casts and poses its figures and
// hands it to whatever draws from it (the reader, for a limb's random start); a tool or a test
// keeps its own.

#include <cstdint>

namespace quill {

class RandomGenerator {
 public:
  static constexpr int kMax = 32767;
  void Seed(std::uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_ = 1;
};

}  // namespace quill
