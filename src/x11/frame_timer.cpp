/*
 * Paces ticks by unsigned clock differences, which survive a wrap; a late tick starts its period
 * anew instead of being made up.
 */
#include "x11/frame_timer.h"

#include <algorithm>

namespace quill {

std::uint32_t FrameTimer::WaitMs(std::uint32_t nowMs, std::uint32_t quietMs) const {
  const std::uint32_t since = nowMs - lastTickMs_;
  return std::max(since >= periodMs_ ? 0 : periodMs_ - since, quietMs);
}

bool FrameTimer::Take(std::uint32_t nowMs) {
  if (nowMs - lastTickMs_ < periodMs_) return false;
  lastTickMs_ = nowMs;
  return true;
}

}  // namespace quill
