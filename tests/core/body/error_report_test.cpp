#include <gtest/gtest.h>

#include <string>

#include "body/error_report.h"
#include "platform/clock.h"

namespace quill {
namespace {

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gErrorBanner = ErrorBanner{};
    gErrorBanner.clock = &clock_;
  }
  void TearDown() override { gErrorBanner = ErrorBanner{}; }
  SimulatedClock clock_;
};

TEST_F(ErrorReportTest, FormatsTheReportAndShowsItForFiveSeconds) {
  clock_.Set(1000);
  ReportError("utils", "index!=emap.end()", "Couldn't find glow", 412);
  EXPECT_EQ(gErrorBanner.errorText, "Couldn't find glow 'index!=emap.end()' - utils:412");
  EXPECT_EQ(gErrorBanner.errorDeadline, 6000u);
  // Near the wrap of the tick count the deadline wraps with it.
  clock_.Set(0xFFFFF000u);
  ReportError("body", "", "unrecognised ct", 182);
  EXPECT_EQ(gErrorBanner.errorText, "unrecognised ct '' - body:182");
  EXPECT_EQ(gErrorBanner.errorDeadline, 0xFFFFF000u + 5000u);
}

TEST_F(ErrorReportTest, ALongReportIsCutToItsBuffer) {
  const std::string name(5000, 'x');
  ReportError("utils", "", ("Couldn't find " + name).c_str(), 1);
  EXPECT_EQ(gErrorBanner.errorText.size(), 1999u);
  EXPECT_EQ(gErrorBanner.errorText.rfind("Couldn't find xxx", 0), 0u);
}

}  // namespace
}  // namespace quill
