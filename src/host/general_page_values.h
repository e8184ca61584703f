#pragma once
// What the General page of the configuration sheet shows for the host settings and what it
// makes of the user's entries: the password delay in its unit, typed text as a number, and the
// mouse threshold of each sensitivity.

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// The delay unit list: item 0 "seconds", item 1 "minutes".
constexpr int kDelayUnitMinutes = 1;
// The sensitivity list: "High", "Normal", "Low", "Keyboard only (ignore mouse movement)".
constexpr int kSensitivityCount = 4;
constexpr std::int32_t kKeyboardOnlyThreshold = 999999;

// Typed text read as atoi reads it: leading white space, an optional sign, then digits up to
// the first other character; 0 when there are none. Beyond the 32-bit range it is clamped.
std::int32_t ReadTypedNumber(std::string_view text);

// The delay in seconds for the typed number in the chosen unit (-1 when none is chosen counts
// as seconds). A delay cannot be negative: a negative entry gives 0, and minutes beyond the
// 32-bit range of seconds are clamped.
std::int32_t PasswordDelayFromEntry(std::string_view text, int unitIndex);

// The number shown for a stored delay: whole minutes when the unit is minutes.
std::string DelayEntryText(std::int32_t passwordDelay, int unitIndex);

// The threshold in pixels for a sensitivity item: 0, 200, 400, and keyboard only otherwise.
std::int32_t MouseThresholdForItem(int item);

}  // namespace quill
