#include "platform/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  // Without O_NONBLOCK opening a pipe waits for a writer; with it a regular file reads as ever.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return FileReadResult::cannotOpen;
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return FileReadResult::cannotRead;
  if (!S_ISREG(status.st_mode)) return FileReadResult::notRegular;
  // Refused from its size, before a byte is held: the read below stops past the limit as
  // well, for a file that grows while it is read.
  if (static_cast<std::uintmax_t>(status.st_size) > limit) return FileReadResult::tooLarge;
  char chunk[65536];
  while (bytes.size() <= limit) {
    const ssize_t got = read(file.get(), chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::cannotRead;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes.size() > limit ? FileReadResult::tooLarge : FileReadResult::ok;
}

}  // namespace quill
