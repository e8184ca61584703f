/*
 * Shortens an address for display, but only when the text before the first "://" has the form of a
 * scheme.
 */
#include "host/link_address.h"

namespace quill {

std::string ShortAddress(std::string_view address) {
  constexpr std::string_view kSchemeEnd = "://";
  const std::size_t end = address.find(kSchemeEnd);
  if (end == std::string_view::npos || end == 0) return std::string(address);
  for (std::size_t i = 0; i < end; ++i) {
    const char c = address[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
      return std::string(address);
  }
  return std::string(address.substr(end + kSchemeEnd.size()));
}

}  // namespace quill
