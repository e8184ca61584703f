#pragma once
// A check of a zip archive's directory, over the bytes in memory, before minizip reads it.
// minizip trusts the end record's member count (16 bits without zip64, so 65,536 members
// read as none) and never compares a directory entry with the member's own header, so a cut
// or damaged package could read as an empty figure. The check finds the end record the way
// minizip does and walks the whole directory: every entry must lie inside it, point at a
// local header with the same name, and the entries must fill it exactly and number what the
// end record says.

#include <string>
#include <string_view>

namespace quill {

// True when the directory holds together; otherwise false with a message.
bool CheckZipDirectory(std::string_view data, std::string& message);

}  // namespace quill
