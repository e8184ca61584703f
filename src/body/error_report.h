#pragma once
// Internal consistency failures. A report never stops anything. Reports are raised deep in
// the reader, the pose and the name look-ups, which serve the parade, the tool and the tests
// alike and know none of them; so they go to the process's current destination: the running
// parade's error banner, or a list that a tool or a test keeps.

#include <string>
#include <vector>

namespace quill {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Report(const std::string& text) = 0;
};

// Makes `sink` the destination while it lives, then puts the previous one back. Without one,
// reports are dropped.
class ReportDestination {
 public:
  explicit ReportDestination(ReportSink& sink);
  ~ReportDestination();
  ReportDestination(const ReportDestination&) = delete;
  ReportDestination& operator=(const ReportDestination&) = delete;

 private:
  ReportSink* previous_;
};

// Every report in order, while it lives.
class ReportList final : public ReportSink {
 public:
  ReportList() : destination_(*this) {}
  void Report(const std::string& text) override { reports.push_back(text); }

  std::vector<std::string> reports;

 private:
  ReportDestination destination_;
};

// Formats "%s '%s' - %s:%u" (message, expression, file, line), cut to 1999 bytes, and hands
// it to the destination.
void ReportError(const char* file, const char* expression, const char* message, unsigned line);

}  // namespace quill
