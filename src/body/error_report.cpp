/*
 * Holds one process-wide destination pointer that ReportDestination objects swap in and put back,
 * so nested ones must end in reverse order; ReportError formats into a stack buffer before using
 * it.
 */
#include "body/error_report.h"

#include <cstdio>

namespace quill {
namespace {

ReportSink* gDestination = nullptr;

}  // namespace

ReportDestination::ReportDestination(ReportSink& sink) : previous_(gDestination) {
  gDestination = &sink;
}

ReportDestination::~ReportDestination() { gDestination = previous_; }

void ReportError(const char* file, const char* expression, const char* message, unsigned line) {
  char text[2000];
  std::snprintf(text, sizeof text, "%s '%s' - %s:%u", message, expression, file, line);
  if (gDestination) gDestination->Report(text);
}

}  // namespace quill
