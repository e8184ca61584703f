/*
 * Routes each line through one process-wide target, which hands it to the debugger callback,
 * appends it to a file or drops it.
 */
#include "platform/debug_log.h"

#include <cstdio>

#ifndef QUILL_LOG_TARGET
#define QUILL_LOG_TARGET ""
#endif

namespace quill {

const char* const LogTarget = QUILL_LOG_TARGET;

DebugLogTarget gDebugLog{LogTarget};
// Read once at start-up, after gDebugLog is built; replacing gDebugLog later leaves it unchanged.
bool debugMode = gDebugLog.Logs();

void DebugLogTarget::Write(const char* message) const {
  if (target_.empty()) return;
  const char* text = message ? message : "";
  if (target_ == kDebuggerTarget) {
    debugger_((std::string(text) + "\r\n").c_str());
    return;
  }
  std::FILE* file = std::fopen(target_.c_str(), "a+t");
  if (!file) return;
  std::fprintf(file, "%s\n", text);
  std::fclose(file);
}

void DebugLog(const char* message) { gDebugLog.Write(message); }

}  // namespace quill
