#pragma once
// A zip archive held in memory, read through minizip with I/O callbacks over the buffer.
// Items are visited in central-directory order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// The longest item name read; longer names are reported as too long.
inline constexpr std::size_t kMaxItemName = 259;

struct ArchiveItem {
  std::string name;  // as stored; empty when longer than the name buffer
  bool nameTooLong = false;
  std::uint64_t size = 0;  // uncompressed, as the central directory claims
};

class MemoryArchive {
 public:
  // The data must outlive the archive.
  explicit MemoryArchive(std::string_view data);
  ~MemoryArchive();
  MemoryArchive(const MemoryArchive&) = delete;
  MemoryArchive& operator=(const MemoryArchive&) = delete;

  // False when the directory does not hold together or minizip cannot open it; Problem()
  // then says why.
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Problem() const { return problem_; }
  std::uint64_t ItemCount() const;
  // The item at the cursor, which starts at item 0; false when its entry is damaged.
  bool CurrentItem(ArchiveItem& item);
  // Moves the cursor to the next item; false at the end or on a damaged directory.
  bool NextItem();
  // Extracts the current item into exactly size bytes at buffer. False, with a message, when
  // the item is encrypted or compressed by a method other than deflate, cannot be opened,
  // holds more or fewer bytes than size, or fails its checksum.
  bool Extract(void* buffer, std::uint64_t size, std::string& message);

  // Where minizip's reads of the buffer stand.
  struct Cursor {
    std::string_view data;
    std::uint64_t position = 0;
    bool shortRead = false;  // the last read got fewer bytes than it asked for
  };

 private:
  bool Readable(std::string& message);

  Cursor cursor_;
  std::string problem_;
  void* file_ = nullptr;  // minizip's unzFile
};

}  // namespace quill
