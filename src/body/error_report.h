#pragma once
// Internal consistency failures. A report never stops anything: it becomes the banner that
// the parade shows on the primary monitor for five seconds.

#include <cstdint>
#include <string>
#include <vector>

namespace quill {

class Clock;

struct ErrorBanner {
  std::string errorText;            // empty at start
  std::uint32_t errorDeadline = 0;  // tick count until which the banner shows
  Clock* clock = nullptr;           // where "now" comes from; the steady clock when null
  // Every report in order, for tools and tests that list them; cleared by whoever reads it.
  std::vector<std::string>* log = nullptr;
};

// The process's one banner. Tests replace it with a fresh value.
extern ErrorBanner gErrorBanner;

constexpr std::uint32_t kErrorShowMs = 5000;

// Formats "%s '%s' - %s:%u" (message, expression, file, line) into ErrorText, cut to the
// 2000-byte buffer it always had, and sets ErrorDeadline to now + 5000.
void ReportError(const char* file, const char* expression, const char* message, unsigned line);

}  // namespace quill
