#include "library/zip_directory.h"

#include <cstdint>
#include <cstdio>

namespace quill {

namespace {

constexpr std::string_view kEndSignature = "PK\x05\x06";
constexpr std::string_view kZip64LocatorSignature = "PK\x06\x07";
constexpr std::string_view kZip64EndSignature = "PK\x06\x06";
constexpr std::string_view kEntrySignature = "PK\x01\x02";
constexpr std::string_view kLocalSignature = "PK\x03\x04";

constexpr std::uint64_t kEndSize = 22;
constexpr std::uint64_t kZip64LocatorSize = 20;
constexpr std::uint64_t kZip64EndSize = 56;
constexpr std::uint64_t kEntrySize = 46;
constexpr std::uint64_t kLocalSize = 30;
// minizip looks for the end records only this far back from the end of the file.
constexpr std::uint64_t kSearchReach = 0xFFFF;
constexpr std::uint64_t kMostClassicMembers = 0xFFFF;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

const char kCannotOpen[] = "File is not a figure package: its archive cannot be opened";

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

// The last place of the signature that minizip's backward search finds: within the last
// 65535 bytes, the very first of them excluded.
bool FindBackwards(std::string_view data, std::string_view signature, std::uint64_t& found) {
  const std::uint64_t size = data.size();
  const std::uint64_t reach = size < kSearchReach ? size : kSearchReach;
  if (size < 4 || reach <= 4) return false;
  for (std::uint64_t at = size - 4; at > size - reach; --at) {
    if (HasAt(data, at, signature)) {
      found = at;
      return true;
    }
  }
  return false;
}

struct Directory {
  std::uint64_t recordAt = 0;  // where minizip takes the central directory to end
  std::uint64_t count = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  bool zip64 = false;
};

// The zip64 end record, when a locator names one as minizip accepts it.
bool FindZip64End(std::string_view data, Directory& directory) {
  std::uint64_t locator;
  if (!FindBackwards(data, kZip64LocatorSignature, locator) ||
      data.size() - locator < kZip64LocatorSize)
    return false;
  if (Field(data, locator + 4, 4) != 0 || Field(data, locator + 16, 4) != 1) return false;
  const std::uint64_t at = Field(data, locator + 8, 8);
  if (!HasAt(data, at, kZip64EndSignature)) return false;
  directory.recordAt = at;
  directory.zip64 = true;
  return true;
}

bool ReadEnd(std::string_view data, Directory& directory, std::string& message) {
  if (FindZip64End(data, directory)) {
    const std::uint64_t at = directory.recordAt;
    if (data.size() - at < kZip64EndSize) {
      message = "Figure package is damaged: its end record is cut short";
      return false;
    }
    directory.count = Field(data, at + 32, 8);
    directory.size = Field(data, at + 40, 8);
    directory.offset = Field(data, at + 48, 8);
    return true;
  }
  std::uint64_t at;
  if (!FindBackwards(data, kEndSignature, at)) {
    message = kCannotOpen;
    return false;
  }
  if (data.size() - at < kEndSize) {
    message = "Figure package is damaged: its end record is cut short";
    return false;
  }
  directory.recordAt = at;
  directory.count = Field(data, at + 10, 2);
  directory.size = Field(data, at + 12, 4);
  directory.offset = Field(data, at + 16, 4);
  return true;
}

// Where the member's local header starts, as the entry says: its 32-bit field, or the zip64
// extra field that stands in for it. False when the extra field does not hold it.
bool LocalOffset(std::string_view data, std::uint64_t entry, std::uint64_t& offset) {
  offset = Field(data, entry + 42, 4);
  if (offset != kZip64Marker) return true;
  const std::uint64_t nameLength = Field(data, entry + 28, 2);
  std::uint64_t at = entry + kEntrySize + nameLength;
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

// The member's own header must be there and carry the entry's name.
bool MatchesLocalHeader(std::string_view data, std::uint64_t entry, std::uint64_t bias) {
  std::uint64_t offset;
  if (!LocalOffset(data, entry, offset) || offset > data.size() - bias) return false;
  const std::uint64_t local = offset + bias;
  const std::uint64_t nameLength = Field(data, entry + 28, 2);
  if (!HasAt(data, local, kLocalSignature) || data.size() - local < kLocalSize + nameLength)
    return false;
  return Field(data, local + 26, 2) == nameLength &&
         data.substr(static_cast<std::size_t>(local + kLocalSize), nameLength) ==
             data.substr(static_cast<std::size_t>(entry + kEntrySize), nameLength);
}

}  // namespace

bool CheckZipDirectory(std::string_view data, std::string& message) {
  Directory directory;
  if (!ReadEnd(data, directory, message)) return false;
  // minizip takes whatever lies before the directory's claimed start as a prefix to skip.
  if (directory.offset > directory.recordAt ||
      directory.size > directory.recordAt - directory.offset) {
    message = "Figure package is damaged: its directory lies outside the file";
    return false;
  }
  const std::uint64_t bias = directory.recordAt - (directory.offset + directory.size);
  const std::uint64_t end = directory.recordAt;
  std::uint64_t at = directory.offset + bias;
  std::uint64_t members = 0;
  while (at < end) {
    if (end - at < kEntrySize || !HasAt(data, at, kEntrySignature)) break;
    const std::uint64_t length =
        kEntrySize + Field(data, at + 28, 2) + Field(data, at + 30, 2) + Field(data, at + 32, 2);
    if (length > end - at) break;
    if (!MatchesLocalHeader(data, at, bias)) {
      message = "Figure package is damaged: a member's header does not match its directory entry";
      return false;
    }
    ++members;
    at += length;
  }
  if (at != end) {
    message = "Figure package is damaged: its directory entries do not fill the directory";
    return false;
  }
  if (members == directory.count) return true;
  char text[160];
  if (!directory.zip64 && members > kMostClassicMembers) {
    std::snprintf(text, sizeof text,
                  "Figure package holds %llu members, more than a directory without zip64 "
                  "can count",
                  static_cast<unsigned long long>(members));
  } else {
    std::snprintf(text, sizeof text,
                  "Figure package is damaged: its directory counts %llu members but holds %llu",
                  static_cast<unsigned long long>(directory.count),
                  static_cast<unsigned long long>(members));
  }
  message = text;
  return false;
}

}  // namespace quill
