#pragma once
// One diagnostic line per call, to a destination fixed when the program is built: nowhere
// (empty), the debugger output ("OutputDebugString"), or a file the line is appended to.

#include <string>
#include <utility>

namespace quill {

// The build's destination (the QUILL_LOG_TARGET cache option); empty in a normal build.
extern const char* const LogTarget;

constexpr const char* kDebuggerTarget = "OutputDebugString";

// Where the debugger output goes, given by the platform layer: OutputDebugStringA on Windows
// (src/win32/debugger_output), stderr natively (src/native/debugger_output_stderr).
using DebuggerOutput = void (*)(const char* text);
void PlatformDebuggerOutput(const char* text);

class DebugLogTarget {
 public:
  explicit DebugLogTarget(std::string target, DebuggerOutput debugger = PlatformDebuggerOutput)
      : target_(std::move(target)), debugger_(debugger) {}

  const std::string& Target() const { return target_; }
  bool Logs() const { return !target_.empty(); }
  // A file target opens the file ("a+t") and closes it again for every line; a line whose
  // file cannot be opened is dropped.
  void Write(const char* message) const;

 private:
  std::string target_;
  DebuggerOutput debugger_;
};

// The process's destination, built from LogTarget. Tests replace it with a fresh value.
extern DebugLogTarget gDebugLog;
// True when the build logs somewhere; the host then runs the saver as a normal window.
extern bool debugMode;

void DebugLog(const char* message);

}  // namespace quill
