#pragma once
// Bodies built in code for the pose and placement tests, and a fresh error banner whose
// reports the tests can read.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "body/body.h"
#include "body/error_report.h"
#include "platform/clock.h"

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
  void SetUp() override {
    gErrorBanner = ErrorBanner{};
    gErrorBanner.clock = &clock_;
    gErrorBanner.log = &reports;
  }
  void TearDown() override { gErrorBanner = ErrorBanner{}; }

  std::vector<std::string> reports;

 private:
  SimulatedClock clock_;
};

}  // namespace quill::test
