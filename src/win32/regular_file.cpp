#include "platform/regular_file.h"

#include "win32/windows_api.h"

namespace quill {

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return FileReadResult::cannotOpen;
  // A pipe, a console or a serial port opens as well as a file does, but reading it waits.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return FileReadResult::notRegular;
  // Refused from its size, before a byte is held: the read below stops past the limit as
  // well, for a file that grows while it is read.
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return FileReadResult::cannotRead;
  if (static_cast<unsigned long long>(size.QuadPart) > limit) return FileReadResult::tooLarge;
  char chunk[65536];
  while (bytes.size() <= limit) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
      return FileReadResult::cannotRead;
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return bytes.size() > limit ? FileReadResult::tooLarge : FileReadResult::ok;
}

}  // namespace quill
