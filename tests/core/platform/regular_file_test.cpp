#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace quill {
namespace {

// A file beyond the limit is refused from its size, before anything of it is held: sparse
// files claim gigabytes that reading would copy into memory. The size counts in full, not
// its low 32 bits, which for 4 GiB and 20 bytes say 20.
TEST(RegularFileTest, AFileBeyondTheLimitIsRefusedFromItsSizeWithoutReadingIt) {
  test::TempFolder folder;
  constexpr std::size_t kLimit = 1000;
  struct Case {
    const char* name;
    std::uintmax_t size;
    FileReadResult result;
  };
  const Case cases[] = {
      {"at-the-limit", kLimit, FileReadResult::ok},
      {"one-byte-over", kLimit + 1, FileReadResult::tooLarge},
      {"four-gib-and-20", (std::uintmax_t{4} << 30) + 20, FileReadResult::tooLarge},
      {"five-gib", std::uintmax_t{5} << 30, FileReadResult::tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.AddFile(c.name, "nlimbs=");
    std::filesystem::resize_file(path, c.size);
    std::string bytes = "left from before";
    EXPECT_EQ(ReadRegularFile(path, kLimit, bytes), c.result);
    EXPECT_EQ(bytes.size(), c.result == FileReadResult::ok ? c.size : 0u);
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace quill
