/*
 * Makes a randomly named folder when constructed, puts files and subfolders under it on request,
 * and deletes the whole tree in the destructor.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace quill::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  path_ = fs::temp_directory_path() / ("quill-test-" + std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed deletion there, where otherwise it would throw
  // out of the destructor and end the test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::Dir() const {
  return path_.string() + static_cast<char>(fs::path::preferred_separator);
}

std::string TempFolder::AddFile(const std::string& relative, const std::string& bytes) {
  fs::path file = (path_ / fs::path(relative)).make_preferred();
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  EXPECT_TRUE(out.good()) << "cannot write " << file;
  return file.string();
}

void TempFolder::AddFolder(const std::string& relative) {
  fs::create_directories(path_ / fs::path(relative));
}

}  // namespace quill::test
