#pragma once
// Bodies built in code for the pose and placement tests, and the list of reports they make.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "body/body.h"
#include "body/error_report.h"

namespace quill::test {

// Replaces the body's limbs and rebuilds the child list from their roots.
inline void SetLimbs(Body& body, std::vector<Limb> limbs) {
  body.limbs = std::move(limbs);
  body.nlimbs = static_cast<int>(body.limbs.size());
  BuildChildList(body);
}

inline ColourSpec Rgb(int red, int green, int blue) {
  ColourSpec cs;
  cs.kind = cs.shownKind = ctRGB;
  cs.rgb = MakeColour(red, green, blue);
  return cs;
}

class PoseTest : public ::testing::Test {
 protected:
  ReportList captured;
  std::vector<std::string>& reports = captured.reports;
};

}  // namespace quill::test
