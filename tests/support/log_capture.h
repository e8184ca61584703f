#pragma once
// Keeps every debug-log line written while it lives, without the line breaks the debugger
// destination adds; the build's own destination comes back when it goes.

#include <string>
#include <vector>

namespace quill::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  static void Keep(const char* text);
  std::vector<std::string> lines_;
};

}  // namespace quill::test
