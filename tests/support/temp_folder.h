#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends; for tests that build real folder trees.

#include <filesystem>
#include <string>

namespace quill::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the program names folders: its path followed by a separator.
  std::string Dir() const;
  // Creates relative (and the folders above it) holding bytes; returns its full path.
  std::string AddFile(const std::string& relative, const std::string& bytes = "");
  void AddFolder(const std::string& relative);

 private:
  std::filesystem::path path_;
};

}  // namespace quill::test
