#include "library/catalogue_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "names/file_names.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::vector<std::string> Names(const std::vector<FigurePair>& pairs) {
  std::vector<std::string> names;
  for (const FigurePair& pair : pairs) names.push_back(pair.name);
  return names;
}

struct TreeCase {
  const char* label;
  std::vector<std::string> files;
  std::vector<std::string> names;  // expected, in catalogue order
};

// The portable lister sorts names as NTFS does, so the listing order is known.
const TreeCase kTrees[] = {
    {"small folders dissolve, B.txt is ignored",
     {"A.stk", "B.txt", "Big/1.stk", "Big/2.stk", "Big/3.stk", "Big/4.stk", "Big/5.stk",
      "Big/6.stk", "Big/7.stk", "Tiny/t1.stk", "Tiny/t2.stk"},
     {"A", "Big\\1", "Big\\2", "Big\\3", "Big\\4", "Big\\5", "Big\\6", "Big\\7", "t1", "t2"}},
    {"an inner folder of 4 merges into its outer folder of 7",
     {"Outer/a.stk", "Outer/b.stk", "Outer/c.stk", "Outer/Inner/i1.stk", "Outer/Inner/i2.stk",
      "Outer/Inner/i3.stk", "Outer/Inner/i4.stk"},
     {"Outer\\a", "Outer\\b", "Outer\\c", "Outer\\i1", "Outer\\i2", "Outer\\i3", "Outer\\i4"}},
    {"both levels dissolve when the outer folder holds 5",
     {"Outer/a.stk", "Outer/b.stk", "Outer/Inner/i1.stk", "Outer/Inner/i2.stk",
      "Outer/Inner/i3.stk"},
     {"a", "b", "i1", "i2", "i3"}},
    {"the extension is compared lower-cased; a folder named .stk is a folder",
     {"Robot.STK", "x.stk/1.stk", "x.stk/2.stk", "x.stk/3.stk", "x.stk/4.stk", "x.stk/5.stk",
      "x.stk/6.stk"},
     {"Robot", "x\\1", "x\\2", "x\\3", "x\\4", "x\\5", "x\\6"}},
    {"a folder's extension is cut like a file's, at every level",
     {"my.figs/1.stk", "my.figs/2.stk", "my.figs/3.stk", "my.figs/Sub.dir/a.stk",
      "my.figs/Sub.dir/b.stk", "my.figs/Sub.dir/c.stk", "my.figs/Sub.dir/d.stk",
      "my.figs/Sub.dir/e.stk", "my.figs/Sub.dir/f.stk"},
     {"my\\1", "my\\2", "my\\3", "my\\Sub\\a", "my\\Sub\\b", "my\\Sub\\c", "my\\Sub\\d",
      "my\\Sub\\e", "my\\Sub\\f"}},
};

TEST(ScanFigureFolderTest, ListsRealTreesInListingOrder) {
  for (const TreeCase& tree : kTrees) {
    SCOPED_TRACE(tree.label);
    TempFolder sticks;
    for (const std::string& file : tree.files) sticks.AddFile(file);
    PortableFolderLister lister;
    EXPECT_EQ(Names(ScanFigureFolder(sticks.Dir(), lister)), tree.names);
  }
}

TEST(ScanFigureFolderTest, PathsAreTheFilesWithTheirExtensions) {
  TempFolder sticks;
  std::string robot = sticks.AddFile("Robot.STK");
  std::string tiny = sticks.AddFile("Tiny/t1.stk");
  PortableFolderLister lister;
  std::vector<FigurePair> pairs = ScanFigureFolder(sticks.Dir(), lister);
  EXPECT_EQ(pairs, (std::vector<FigurePair>{{robot, "Robot"}, {tiny, "t1"}}));
}

TEST(ScanFigureFolderTest, MissingOrEmptyFolderGivesNothing) {
  TempFolder sticks;
  sticks.AddFolder("Empty");
  sticks.AddFile("readme.txt");
  PortableFolderLister lister;
  EXPECT_TRUE(ScanFigureFolder(sticks.Dir(), lister).empty());
  EXPECT_TRUE(ScanFigureFolder(sticks.Dir() + "absent" + kPathSeparator, lister).empty());
}

// Entries named here, whatever the disk holds: a device name cannot be made a file on Windows.
class ListedNames final : public FolderLister {
 public:
  explicit ListedNames(std::vector<FolderEntry> entries) : entries_(std::move(entries)) {}
  std::vector<FolderEntry> List(const std::string& dir) override {
    return dir == "sticks/" ? entries_ : std::vector<FolderEntry>{};
  }

 private:
  std::vector<FolderEntry> entries_;
};

TEST(ScanFigureFolderTest, DeviceNamesAreNoFigures) {
  ListedNames lister({{"COM1.stk"},
                      {"aux.stk"},
                      {"Robot.stk"},
                      {"Con.STK"},
                      {"lpt3.tar.stk"},
                      {"nul", true},
                      {"COM10.stk"}});
  EXPECT_EQ(Names(ScanFigureFolder("sticks/", lister)),
            (std::vector<std::string>{"Robot", "COM10"}));
}

// The fixture's Loop holds links to itself and to the figure folder: followed, either would
// never end.
TEST(ScanFigureFolderTest, LinkedFoldersAreNotEntered) {
  std::string dir = test::FixturePath("folders/loop") + kPathSeparator;
  // The C++ library of the Windows build does not tell links from folders; the Windows lister,
  // which the saver uses there, has its own test of this tree.
  if (!fs::is_symlink(dir + "Loop" + kPathSeparator + "again"))
    GTEST_SKIP() << "the portable lister cannot see links on this platform";
  PortableFolderLister lister;
  EXPECT_EQ(
      Names(ScanFigureFolder(dir, lister)),
      (std::vector<std::string>{"Loop\\1", "Loop\\2", "Loop\\3", "Loop\\4", "Loop\\5", "Loop\\6"}));
}

TEST(ScanFigureFolderTest, DeepTreeIsListedDownToTheDepthLimit) {
  TempFolder sticks;
  fs::path dir = sticks.Path();
  std::error_code error;
  for (int depth = 1; depth <= 300 && !error; ++depth) {
    dir /= "d";
    fs::create_directory(dir, error);
    if (!error) std::ofstream(dir / (std::to_string(depth) + ".stk")).put('x');
  }
  if (error) GTEST_SKIP() << "this platform cannot make a tree this deep: " << error.message();
  PortableFolderLister lister;
  std::vector<FigurePair> pairs = ScanFigureFolder(sticks.Dir(), lister);
  // Every folder of the chain holds the rest of it, so only the last few dissolve.
  ASSERT_EQ(pairs.size(), static_cast<std::size_t>(kMaxScanDepth));
  EXPECT_EQ(pairs.front().name, "d\\1");
  std::string deepest = std::to_string(kMaxScanDepth) + ".stk";
  EXPECT_EQ(pairs.back().path.substr(pairs.back().path.size() - deepest.size()), deepest);
}

// A lister of a tree without end: every folder holds one figure and two subfolders, as two
// links back to the top would give on a file system the scan cannot see links on.
class EndlessLister final : public FolderLister {
 public:
  std::vector<FolderEntry> List(const std::string&) override {
    ++calls;
    return {{"f.stk", false, false}, {"a", true, false}, {"b", true, false}};
  }
  int calls = 0;
};

TEST(ScanFigureFolderTest, EndlessTreeStopsAtTheNodeLimit) {
  EndlessLister lister;
  std::vector<FigurePair> pairs = ScanFigureFolder("top/", lister);
  EXPECT_GT(pairs.size(), 0u);
  EXPECT_LE(pairs.size(), kMaxScanNodes);
  EXPECT_LE(static_cast<std::size_t>(lister.calls), kMaxScanNodes);
}

}  // namespace
}  // namespace quill
