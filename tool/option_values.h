#pragma once
// The values that the tool's options take, and taking an option out of a command line.

#include <string>

#include "tool_commands.h"

namespace quill::tool {

// A whole finite number in strtod's notation, nothing before or after it; false for a value
// out of range.
bool ParseDouble(const std::string& text, double& value);

// A whole number from 0 to max, in decimal as strtoll reads it but without a minus sign.
bool ParseCount(const std::string& text, long long max, long long& value);

// The largest side of a picture the tool draws.
constexpr int kMaxPictureSide = 8192;

// "WxH" (or "WXH"), each side from 1 to kMaxPictureSide.
bool ParseSize(const std::string& text, int& width, int& height);

// Removes "--name VALUE" from args; false when the option is absent or has no value.
bool TakeOption(Arguments& args, const std::string& name, std::string& value);

}  // namespace quill::tool
