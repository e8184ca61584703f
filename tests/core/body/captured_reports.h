#pragma once
// Gives a test a fresh error banner that logs every report, and puts the old one back.

#include <string>
#include <vector>

#include "body/error_report.h"

namespace quill::test {

class CapturedReports {
 public:
  CapturedReports() : saved_(gErrorBanner) {
    gErrorBanner = ErrorBanner{};
    gErrorBanner.log = &reports;
  }
  ~CapturedReports() { gErrorBanner = saved_; }
  CapturedReports(const CapturedReports&) = delete;
  CapturedReports& operator=(const CapturedReports&) = delete;

  std::vector<std::string> reports;

 private:
  ErrorBanner saved_;
};

}  // namespace quill::test
