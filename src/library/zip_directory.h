#pragma once
// What minizip does not check of a zip archive's directory, checked over the bytes in memory
// before minizip reads it. minizip takes the end record's member count as it stands (16 bits
// without zip64, so 65,536 members read as none) and walks only that many entries, so it never
// sees entries past the count, a count larger than the entries, or a directory that its
// entries do not fill; and it compares a member's own header with its entry only when the
// member is opened, never by name. A cut or damaged package could then read as an empty figure.
// Whatever minizip does check is left to it.
//
// The end record is found where the format puts it: the last one in the file's final 65,557
// bytes (the record and the longest comment), the zip64 end record named by the locator just
// before it; the directory is the bytes just before the record that the record gives it, and
// any bytes before the archive proper shift its offsets alike. minizip finds the record its
// own way, so the archive also checks that minizip counts the members this record does: if the
// two ever read different records, the package is refused rather than read two ways.

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// True when the directory holds together, with the number of members its end record counts;
// otherwise false with a message.
bool CheckZipDirectory(std::string_view data, std::uint64_t& members, std::string& message);

}  // namespace quill
