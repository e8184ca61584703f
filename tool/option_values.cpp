/*
 * Parses option text strictly: the C conversion must use up the whole string without a range
 * error.
 */
#include "option_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quill::tool {

bool ParseDouble(const std::string& text, double& value) {
  // strtod would read empty text as 0 and stop at its end, which looks like success.
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool ParseCount(const std::string& text, long long max, long long& value) {
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value <= max;
}

}  // namespace quill::tool
