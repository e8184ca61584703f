/*
 * Turns option words into numbers with the C library's strto functions, which report overflow
 * through errno and the stopping place through end. They never reset errno, so it is cleared
 * before use.
 */
#include "option_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quill::tool {

bool ParseDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan", which isfinite turns away; value has been overwritten
  // even when this returns false.
  return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool ParseCount(const std::string& text, long long max, long long& value) {
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value <= max;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  errno = 0;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
  // For "640x480" the second number starts at "480"; for "640x" nothing is read, so end == rest
  // and the size is refused.
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  if (errno != 0 || end == rest || *end != '\0') return false;
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool TakeOption(Arguments& args, const std::string& name, std::string& value) {
  // Stopping one short of the end keeps args[i + 1] in range.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return true;
    }
  }
  return false;
}

}  // namespace quill::tool
