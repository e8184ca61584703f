#include "body/error_report.h"

#include <cstdio>

#include "platform/clock.h"

namespace quill {

ErrorBanner gErrorBanner;

void ReportError(const char* file, const char* expression, const char* message, unsigned line) {
  char text[2000];
  std::snprintf(text, sizeof text, "%s '%s' - %s:%u", message, expression, file, line);
  gErrorBanner.errorText = text;
  SteadyClock steady;
  Clock& clock = gErrorBanner.clock ? *gErrorBanner.clock : static_cast<Clock&>(steady);
  gErrorBanner.errorDeadline = clock.NowMs() + kErrorShowMs;
  if (gErrorBanner.log) gErrorBanner.log->push_back(gErrorBanner.errorText);
}

}  // namespace quill
