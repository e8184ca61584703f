/*
 * Converts between what the user types or selects and the 32-bit numbers of the settings. Typed
 * text goes through ReadTypedNumber, and the arithmetic runs in 64 bits until Clamped narrows it,
 * so an oversized entry ends at a limit instead of wrapping.
 */
#include "host/general_page_values.h"

#include <algorithm>
#include <limits>

namespace quill {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kSecondsPerMinute = 60;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, kSmallest, kLargest));
}

}  // namespace

std::int32_t ReadTypedNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Stops growing once past the range, so any run of digits is safe.
  std::int64_t magnitude = 0;
  // The cap is one above the largest 32-bit value because the negative range reaches one further:
  // "-9999999999" still gives -2147483648, while without the sign Clamped lowers the result to
  // 2147483647.
  for (; i < text.size() && IsDigit(text[i]); ++i)
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLargest + 1);
  return Clamped(negative ? -magnitude : magnitude);
}

std::int32_t PasswordDelayFromEntry(std::string_view text, int unitIndex) {
  const std::int64_t number = std::max<std::int32_t>(ReadTypedNumber(text), 0);
  return Clamped(unitIndex == kDelayUnitMinutes ? number * kSecondsPerMinute : number);
}

std::string DelayEntryText(std::int32_t passwordDelay, int unitIndex) {
  // Division drops the seconds that do not fill a minute: 90 shows as "1", which
  // PasswordDelayFromEntry turns into 60.
  return std::to_string(unitIndex == kDelayUnitMinutes ? passwordDelay / kSecondsPerMinute
                                                       : passwordDelay);
}

std::int32_t MouseThresholdForItem(int item) {
  switch (item) {
    case 0:
      return 0;
    case 1:
      return 200;
    case 2:
      return 400;
    default:
      return kKeyboardOnlyThreshold;
  }
}

}  // namespace quill
