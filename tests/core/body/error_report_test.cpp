/*
 * Checks how ReportError words a report and where it sends it. Building a ReportList makes it the
 * destination, and its destruction hands the role back to the list before it, so lists must nest.
 */
#include "body/error_report.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

TEST(ErrorReport, FormatsTheReportForTheCurrentDestination) {
  ReportList outer;
  ReportError("utils", "index!=emap.end()", "Couldn't find glow", 412);
  {
    ReportList inner;
    ReportError("body", "", "unrecognised ct", 182);
    EXPECT_EQ(inner.reports, std::vector<std::string>{"unrecognised ct '' - body:182"});
  }
  ReportError("utils", "", "again", 9);
  EXPECT_EQ(outer.reports,
            (std::vector<std::string>{"Couldn't find glow 'index!=emap.end()' - utils:412",
                                      "again '' - utils:9"}))
      << "the inner list took its report and gave the destination back";
}

TEST(ErrorReport, ALongReportIsCutToItsBuffer) {
  ReportList list;
  const std::string name(5000, 'x');
  // The full text would exceed 5000 characters, so the cut removes its end, including the module
  // and line number.
  ReportError("utils", "", ("Couldn't find " + name).c_str(), 1);
  ASSERT_EQ(list.reports.size(), 1u);
  EXPECT_EQ(list.reports[0].size(), 1999u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(list.reports[0].rfind("Couldn't find xxx", 0), 0u);
}

}  // namespace
}  // namespace quill
