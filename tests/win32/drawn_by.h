#pragma once
// Tests that hold both ways of drawing into a back buffer to the same checks take a bool
// parameter: true draws the shapes into the pixels, false draws everything through GDI. This
// names each instance after it.

#include <gtest/gtest.h>

#include <string>

namespace quill::test {

inline std::string DrawnBy(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "IntoThePixels" : "ThroughGdi";
}

}  // namespace quill::test
