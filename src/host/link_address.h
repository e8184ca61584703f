#pragma once
// The addresses the configuration dialogs link to, as they are shown.

#include <string>
#include <string_view>

namespace quill {

// The address without its scheme ("https://www.example.org/x" shows as "www.example.org/x");
// a file path, which has none, stays as it is.
std::string ShortAddress(std::string_view address);

}  // namespace quill
