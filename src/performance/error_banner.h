#pragma once
// The error banner: the latest report, shown on the primary monitor for five seconds.

#include <cstdint>
#include <string>

#include "body/error_report.h"
#include "platform/clock.h"

namespace quill {

constexpr std::uint32_t kErrorShowMs = 5000;

class ErrorBanner final : public ReportSink {
 public:
  explicit ErrorBanner(Clock& clock) : clock_(clock) {}

  // The report until five seconds from now.
  void Report(const std::string& text) override { Show(text, clock_.NowMs() + kErrorShowMs); }
  void Show(const std::string& text, std::uint32_t deadline) {
    errorText = text;
    errorDeadline = deadline;
  }
  // Unsigned ticks wrap; the banner shows while the deadline is still ahead.
  bool Showing(std::uint32_t now) const {
    return !errorText.empty() && static_cast<std::int32_t>(errorDeadline - now) > 0;
  }

  std::string errorText;            // empty at start
  std::uint32_t errorDeadline = 0;  // tick count until which the banner shows

 private:
  Clock& clock_;
};

}  // namespace quill
