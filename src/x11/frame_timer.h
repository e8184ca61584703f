#pragma once
// The loop's frame timer: a tick every period while the hooks want one. The loop sleeps until
// the next tick that can make a frame, not through each one the hooks would let pass, so that
// while the capture's buffers come it wakes for them alone.

#include <cstdint>

namespace quill {

class FrameTimer {
 public:
  explicit FrameTimer(std::uint32_t periodMs) : periodMs_(periodMs) {}

  // Milliseconds from now until the next tick worth waking for; quietMs is how long the
  // hooks' ticks will make no frame.
  std::uint32_t WaitMs(std::uint32_t nowMs, std::uint32_t quietMs) const;
  // Whether a tick is due now; a due tick is taken, and the next is due a period later.
  bool Take(std::uint32_t nowMs);

 private:
  std::uint32_t periodMs_;
  std::uint32_t lastTickMs_ = 0;
};

}  // namespace quill
