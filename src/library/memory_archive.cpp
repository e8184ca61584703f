#include "library/memory_archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "library/zip_directory.h"

namespace quill {

namespace {

using Cursor = MemoryArchive::Cursor;

constexpr uLong kEncryptedFlag = 1;
constexpr uLong kStored = 0;

// minizip's I/O over the buffer. The "file name" handed to unzOpen2 is the cursor itself.
voidpf ZCALLBACK OpenStream(voidpf, const char* name, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  return const_cast<char*>(name);
}

uLong ZCALLBACK ReadStream(voidpf, voidpf opened, void* buffer, uLong size) {
  auto* cursor = static_cast<Cursor*>(opened);
  std::uint64_t left = cursor->data.size() - cursor->position;
  std::uint64_t count = std::min<std::uint64_t>(size, left);
  std::memcpy(buffer, cursor->data.data() + cursor->position, count);
  cursor->position += count;
  cursor->shortRead = count < size;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK TellStream(voidpf, voidpf opened) {
  return static_cast<long>(static_cast<Cursor*>(opened)->position);
}

long ZCALLBACK SeekStream(voidpf, voidpf opened, uLong offset, int origin) {
  auto* cursor = static_cast<Cursor*>(opened);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = cursor->position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = cursor->data.size();
      break;
    default:
      return -1;
  }
  std::uint64_t target = base + offset;
  if (target > cursor->data.size()) return -1;
  cursor->position = target;
  return 0;
}

int ZCALLBACK CloseStream(voidpf, voidpf) { return 0; }
// minizip asks after a read that came up short. It takes "no error" for an ordinary end of
// file and then uses zeros for the bytes it could not read, so a read past the end of the
// data must be an error.
int ZCALLBACK StreamError(voidpf, voidpf opened) {
  return static_cast<Cursor*>(opened)->shortRead ? 1 : 0;
}

}  // namespace

MemoryArchive::MemoryArchive(std::string_view data) {
  std::uint64_t members = 0;
  if (!CheckZipDirectory(data, members, problem_)) return;
  cursor_.data = data;
  zlib_filefunc_def io{};
  io.zopen_file = OpenStream;
  io.zread_file = ReadStream;
  io.zwrite_file = WriteStream;
  io.ztell_file = TellStream;
  io.zseek_file = SeekStream;
  io.zclose_file = CloseStream;
  io.zerror_file = StreamError;
  file_ = unzOpen2(reinterpret_cast<const char*>(&cursor_), &io);
  if (!file_) {
    problem_ = "File is not a figure package: its archive cannot be opened";
  } else if (ItemCount() != members) {
    // minizip found another end record than the check did: read one way only, or not at all.
    unzClose(file_);
    file_ = nullptr;
    problem_ = "Figure package is damaged: it has more than one end record";
  }
}

MemoryArchive::~MemoryArchive() {
  if (file_) unzClose(file_);
}

std::uint64_t MemoryArchive::ItemCount() const {
  unz_global_info64 info{};
  if (!file_ || unzGetGlobalInfo64(file_, &info) != UNZ_OK) return 0;
  return info.number_entry;
}

bool MemoryArchive::CurrentItem(ArchiveItem& item) {
  unz_file_info64 info{};
  char name[kMaxItemName + 1];
  if (unzGetCurrentFileInfo64(file_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  item.nameTooLong = info.size_filename >= sizeof name;
  // Kept with any NUL inside, so such a name matches no member name we look for.
  item.name = item.nameTooLong ? std::string() : std::string(name, info.size_filename);
  item.size = info.uncompressed_size;
  return true;
}

// minizip inflates or copies; any other method, and encryption, would be read as if stored.
bool MemoryArchive::Readable(std::string& message) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(file_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    message = "Package member cannot be opened";
    return false;
  }
  if (info.flag & kEncryptedFlag) {
    message = "Package member is encrypted";
    return false;
  }
  if (info.compression_method != kStored && info.compression_method != Z_DEFLATED) {
    char text[80];
    std::snprintf(text, sizeof text,
                  "Package member uses compression method %lu, which is not read",
                  static_cast<unsigned long>(info.compression_method));
    message = text;
    return false;
  }
  return true;
}

bool MemoryArchive::NextItem() { return unzGoToNextFile(file_) == UNZ_OK; }

bool MemoryArchive::Extract(void* buffer, std::uint64_t size, std::string& message) {
  if (!Readable(message)) return false;
  if (unzOpenCurrentFile(file_) != UNZ_OK) {
    message = "Package member cannot be opened";
    return false;
  }
  auto* bytes = static_cast<char*>(buffer);
  std::uint64_t got = 0;
  int read = 1;
  while (got < size && read > 0) {
    unsigned chunk = static_cast<unsigned>(std::min<std::uint64_t>(size - got, 1u << 20));
    read = unzReadCurrentFile(file_, bytes + got, chunk);
    if (read > 0) got += static_cast<unsigned>(read);
  }
  // A member that inflates beyond the size it claims is refused, not cut.
  char extra;
  bool longer = read >= 0 && unzReadCurrentFile(file_, &extra, 1) > 0;
  int closed = unzCloseCurrentFile(file_);
  if (read < 0 || got != size || longer || closed != UNZ_OK) {
    message = read < 0 || closed != UNZ_OK ? "Package member is damaged"
                                           : "Package member does not hold the size it claims";
    return false;
  }
  return true;
}

}  // namespace quill
