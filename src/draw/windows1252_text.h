#pragma once
// Figure names are 8-bit text in the Windows code page of the files' authors; Cairo draws
// UTF-8, and refuses a string that is not.

#include <string>
#include <string_view>

namespace quill {

// Replaces out with text read as Windows-1252 and written as UTF-8. The five bytes that code
// page leaves unassigned become U+FFFD.
void Windows1252ToUtf8(std::string_view text, std::string& out);

}  // namespace quill
