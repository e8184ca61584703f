#include "library/zip_directory.h"

#include <cstdio>

namespace quill {

namespace {

constexpr std::string_view kEndSignature = "PK\x05\x06";
constexpr std::string_view kZip64LocatorSignature = "PK\x06\x07";
constexpr std::string_view kZip64EndSignature = "PK\x06\x06";
constexpr std::string_view kEntrySignature = "PK\x01\x02";
constexpr std::string_view kLocalSignature = "PK\x03\x04";

constexpr std::uint64_t kEndSize = 22;
constexpr std::uint64_t kLongestComment = 0xFFFF;
constexpr std::uint64_t kZip64LocatorSize = 20;
constexpr std::uint64_t kZip64EndSize = 56;
constexpr std::uint64_t kEntrySize = 46;
constexpr std::uint64_t kLocalSize = 30;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint64_t kMostClassicMembers = 0xFFFF;

const char kCannotOpen[] = "File is not a figure package: its archive cannot be opened";
const char kEndCutShort[] = "Figure package is damaged: its end record is cut short";

// Little-endian fields; the caller has checked that they lie inside the data.
std::uint64_t Field(std::string_view data, std::uint64_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(data[static_cast<std::size_t>(at) + i]);
  return value;
}

bool HasAt(std::string_view data, std::uint64_t at, std::string_view signature) {
  return at <= data.size() && data.size() - at >= signature.size() &&
         data.compare(static_cast<std::size_t>(at), signature.size(), signature) == 0;
}

struct Directory {
  std::uint64_t recordAt = 0;  // the end record that follows the directory
  std::uint64_t count = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;  // where the record says the directory starts
  bool zip64 = false;
};

// The last end record signature, no further back than a record with the longest comment.
bool FindEnd(std::string_view data, std::uint64_t& found) {
  const std::uint64_t reach = kEndSize + kLongestComment;
  const std::uint64_t first = data.size() > reach ? data.size() - reach : 0;
  for (std::uint64_t after = data.size(); after >= first + kEndSignature.size(); --after) {
    if (HasAt(data, after - kEndSignature.size(), kEndSignature)) {
      found = after - kEndSignature.size();
      return true;
    }
  }
  return false;
}

// Where the member's local header starts, as the entry says: its 32-bit field, or the zip64
// extra field that stands in for it. False when the extra field does not hold it.
bool LocalOffset(std::string_view data, std::uint64_t entry, std::uint64_t& offset) {
  offset = Field(data, entry + 42, 4);
  if (offset != kZip64Marker) return true;
  std::uint64_t at = entry + kEntrySize + Field(data, entry + 28, 2);
  const std::uint64_t end = at + Field(data, entry + 30, 2);
  while (end - at >= 4) {
    const std::uint64_t id = Field(data, at, 2);
    const std::uint64_t length = Field(data, at + 2, 2);
    at += 4;
    if (length > end - at) return false;
    if (id == kZip64ExtraId) {
      // The 64-bit sizes come first, each only when its 32-bit field is the marker.
      std::uint64_t skip = 0;
      if (Field(data, entry + 24, 4) == kZip64Marker) skip += 8;
      if (Field(data, entry + 20, 4) == kZip64Marker) skip += 8;
      if (length < skip + 8) return false;
      offset = Field(data, at + skip, 8);
      return true;
    }
    at += length;
  }
  return false;
}

// The member's own header must be there and carry the entry's name: minizip compares the rest
// of it only when the member is opened, and the name never, so an entry renamed by damage
// would read as a package without that member.
bool MatchesLocalHeader(std::string_view data, std::uint64_t entry, std::uint64_t prefix) {
  std::uint64_t offset;
  if (!LocalOffset(data, entry, offset) || offset > data.size() - prefix) return false;
  const std::uint64_t local = offset + prefix;
  const std::uint64_t nameLength = Field(data, entry + 28, 2);
  if (!HasAt(data, local, kLocalSignature) || data.size() - local < kLocalSize + nameLength)
    return false;
  return Field(data, local + 26, 2) == nameLength &&
         data.substr(static_cast<std::size_t>(local + kLocalSize), nameLength) ==
             data.substr(static_cast<std::size_t>(entry + kEntrySize), nameLength);
}

bool ReadEnd(std::string_view data, Directory& directory, std::string& message) {
  std::uint64_t end;
  if (!FindEnd(data, end)) {
    message = kCannotOpen;
    return false;
  }
  if (data.size() - end < kEndSize) {
    message = kEndCutShort;
    return false;
  }
  directory.recordAt = end;
  directory.count = Field(data, end + 10, 2);
  directory.size = Field(data, end + 12, 4);
  directory.offset = Field(data, end + 16, 4);
  // A zip64 end record, named by the locator just before this one, counts past 16 bits.
  if (end < kZip64LocatorSize || !HasAt(data, end - kZip64LocatorSize, kZip64LocatorSignature))
    return true;
  const std::uint64_t at = Field(data, end - kZip64LocatorSize + 8, 8);
  if (!HasAt(data, at, kZip64EndSignature)) return true;
  if (at > end - kZip64LocatorSize || end - kZip64LocatorSize - at < kZip64EndSize) {
    message = kEndCutShort;
    return false;
  }
  directory.recordAt = at;
  directory.count = Field(data, at + 32, 8);
  directory.size = Field(data, at + 40, 8);
  directory.offset = Field(data, at + 48, 8);
  directory.zip64 = true;
  return true;
}

std::string CountMessage(const Directory& directory, std::uint64_t walked) {
  char text[160];
  if (!directory.zip64 && walked > kMostClassicMembers) {
    std::snprintf(text, sizeof text,
                  "Figure package holds %llu members, more than a directory without zip64 "
                  "can count",
                  static_cast<unsigned long long>(walked));
  } else {
    std::snprintf(text, sizeof text,
                  "Figure package is damaged: its directory counts %llu members but holds %llu",
                  static_cast<unsigned long long>(directory.count),
                  static_cast<unsigned long long>(walked));
  }
  return text;
}

}  // namespace

bool CheckZipDirectory(std::string_view data, std::uint64_t& members, std::string& message) {
  Directory directory;
  if (!ReadEnd(data, directory, message)) return false;
  const std::uint64_t end = directory.recordAt;
  if (directory.size > end || directory.offset > end - directory.size) {
    message = "Figure package is damaged: its directory lies outside the file";
    return false;
  }
  std::uint64_t at = end - directory.size;
  // Bytes before the archive proper (a program it was appended to) shift every offset in it.
  const std::uint64_t prefix = at - directory.offset;
  std::uint64_t walked = 0;
  while (end - at >= kEntrySize && HasAt(data, at, kEntrySignature)) {
    const std::uint64_t length =
        kEntrySize + Field(data, at + 28, 2) + Field(data, at + 30, 2) + Field(data, at + 32, 2);
    if (length > end - at) break;
    if (!MatchesLocalHeader(data, at, prefix)) {
      message = "Figure package is damaged: a member's header does not match its directory entry";
      return false;
    }
    ++walked;
    at += length;
  }
  if (at != end) {
    message = "Figure package is damaged: its directory entries do not fill the directory";
    return false;
  }
  if (walked != directory.count) {
    message = CountMessage(directory, walked);
    return false;
  }
  members = directory.count;
  return true;
}

}  // namespace quill
