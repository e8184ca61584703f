#include "support/log_capture.h"

#include "platform/debug_log.h"

namespace quill::test {

namespace {

// The debugger output is a plain function, so it reaches the live capture through this.
std::vector<std::string>* gLiveLines = nullptr;

}  // namespace

LogCapture::LogCapture() {
  gLiveLines = &lines_;
  gDebugLog = DebugLogTarget(kDebuggerTarget, Keep);
}

LogCapture::~LogCapture() {
  gDebugLog = DebugLogTarget(LogTarget);
  gLiveLines = nullptr;
}

void LogCapture::Keep(const char* text) {
  if (!gLiveLines) return;
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  gLiveLines->push_back(line);
}

}  // namespace quill::test
