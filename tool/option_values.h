#pragma once
// The numbers that the tool's options take.

#include <string>

namespace quill::tool {

// A whole finite number in strtod's notation, nothing before or after it; false for a value
// out of range.
bool ParseDouble(const std::string& text, double& value);

// A whole number from 0 to max, in decimal as strtoll reads it but without a minus sign.
bool ParseCount(const std::string& text, long long max, long long& value);

}  // namespace quill::tool
