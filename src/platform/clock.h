#pragma once
// The millisecond tick count the parade and the error banner run on. Differences between
// two readings are taken unsigned, so the 32-bit wrap is harmless.

#include <cstdint>

namespace quill {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t NowMs() = 0;
};

// Milliseconds since an arbitrary start, from the C++ steady clock.
class SteadyClock final : public Clock {
 public:
  std::uint32_t NowMs() override;
};

// A clock that moves only when told to: for tests and the headless parade.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(std::uint32_t start = 0) : now_(start) {}
  std::uint32_t NowMs() override { return now_; }
  void Set(std::uint32_t now) { now_ = now; }
  void Advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::uint32_t now_;
};

}  // namespace quill
