#include <windows.h>

#include <gtest/gtest.h>

#include "draw/memory_bitmap_maker.h"
#include "library/catalogue_scan.h"
#include "library/figure_folder.h"
#include "library/package_loader.h"
#include "platform/regular_file.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"
#include "win32/ansi_folder_lister.h"
#include "win32/registry_store.h"
#include "win32/resource_figures.h"

namespace quill {
namespace {

std::vector<std::string> Names(const std::vector<FigurePair>& pairs) {
  std::vector<std::string> names;
  for (const FigurePair& pair : pairs) names.push_back(pair.name);
  return names;
}

// B.txt is missing from the expected names, as it is no .stk file. The folder with seven figures
// gives its name as a prefix ("Big\1"), while the one in Tiny comes out as plain "t1".
TEST(AnsiFolderListerTest, ScansARealTreeWithTheFilesystemsNames) {
  test::TempFolder sticks;
  for (const char* file : {"A.stk", "B.txt", "Big/1.stk", "Big/2.stk", "Big/3.stk", "Big/4.stk",
                           "Big/5.stk", "Big/6.stk", "Big/7.stk", "Tiny/t1.stk"})
    sticks.AddFile(file);
  sticks.AddFile("Caf\xE9.stk");  // an ANSI name, as FindFirstFileA and CreateFileA spell it
  AnsiFolderLister lister;
  std::vector<FigurePair> pairs = ScanFigureFolder(sticks.Dir(), lister);
  std::vector<std::string> names = Names(pairs);
  // Sorted because the order in which the file system lists its entries is not under test.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Big\\1", "Big\\2", "Big\\3", "Big\\4", "Big\\5",
                                             "Big\\6", "Big\\7", "Caf\xE9", "t1"}));
  // Each path must lead back to a file on the disk by an ANSI call, the one with the \xE9 byte
  // included.
  for (const FigurePair& pair : pairs)
    EXPECT_NE(GetFileAttributesA(pair.path.c_str()), INVALID_FILE_ATTRIBUTES) << pair.path;
}

TEST(AnsiFolderListerTest, LinkedFoldersEndTheScan) {
  AnsiFolderLister lister;
  std::string dir = test::FixturePath("folders/loop") + "\\";
  std::vector<std::string> names = Names(ScanFigureFolder(dir, lister));
  std::sort(names.begin(), names.end());
  // The whole list is compared, so a figure met a second time through a link would fail here as an
  // extra entry.
  EXPECT_EQ(names, (std::vector<std::string>{"Loop\\1", "Loop\\2", "Loop\\3", "Loop\\4", "Loop\\5",
                                             "Loop\\6"}));
}

// A file named like a device can only be made or removed by a path that skips the device
// names, as another program (or a figure archive unpacked elsewhere) may have done.
bool WriteLiteralFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(("\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // A short write counts as a failure too.
  return ok && written == bytes.size();
}

// The device names are skipped by the scan and never opened by the loader; a device that is
// opened anyway (by the tool's read, for example) is refused before a byte is read from it.
TEST(FigureFilesTest, DevicesAreNeitherListedNorRead) {
  test::TempFolder sticks;
  const std::string figure = test::ReadFixture("sticks/example15.stk");
  sticks.AddFile("good.stk", figure);
  const char* devices[] = {"aux.stk", "COM1.stk", "con.stk", "Nul.tar.stk"};
  for (const char* device : devices) ASSERT_TRUE(WriteLiteralFile(sticks.Dir() + device, figure));
  AnsiFolderLister lister;
  EXPECT_EQ(lister.List(sticks.Dir()).size(), 5u);
  const std::vector<FigurePair> pairs = ScanFigureFolder(sticks.Dir(), lister);
  EXPECT_EQ(Names(pairs), (std::vector<std::string>{"good"}));
  EmbeddedFigures builtins;
  MemoryBitmapMaker bitmaps;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  const FigureServices services{builtins, bitmaps, *jpeg};
  RandomGenerator random;
  for (const char* device : devices) {
    const std::string path = sticks.Dir() + device;
    auto body = std::make_unique<Body>();
    std::string message;
    EXPECT_FALSE(LoadFigure(body, path, message, services, random));
    EXPECT_EQ(message, "File name is reserved for a device: " + path);
  }
  std::string bytes;
  EXPECT_EQ(ReadRegularFile(sticks.Dir() + "COM1.stk", 1000, bytes), FileReadResult::notRegular);
  EXPECT_EQ(ReadRegularFile("NUL", 1000, bytes), FileReadResult::notRegular);
  EXPECT_EQ(ReadRegularFile(pairs[0].path, 1 << 20, bytes), FileReadResult::ok);
  EXPECT_EQ(bytes, figure);
  for (const char* device : devices) DeleteFileA(("\\\\?\\" + sticks.Dir() + device).c_str());
}

TEST(RegistryStoreTest, WritesAndReadsBackStringsAndDwords) {
  const std::string key = "Software\\Quillopade tests\\settings";
  RegistryStore store;
  ASSERT_TRUE(store.WriteString(SettingsRoot::currentUser, key, "Text", "C:\\Tools"));
  ASSERT_TRUE(store.WriteDword(SettingsRoot::currentUser, key, "Number", 0x12345678));
  std::string text;
  std::uint32_t number = 0;
  EXPECT_TRUE(store.ReadString(SettingsRoot::currentUser, key, "Text", text));
  EXPECT_EQ(text, "C:\\Tools");
  EXPECT_TRUE(store.ReadDword(SettingsRoot::currentUser, key, "Number", number));
  EXPECT_EQ(number, 0x12345678u);
  // Strings are kept as UTF-16 and read back in the same 8-bit code page.
  const std::string accented =
      "C:\\Gr\xfc\xdf"
      "e \xe0 vous";
  ASSERT_TRUE(store.WriteString(SettingsRoot::currentUser, key, "Accented", accented));
  std::string readBack;
  EXPECT_TRUE(store.ReadString(SettingsRoot::currentUser, key, "Accented", readBack));
  EXPECT_EQ(readBack, accented);
  // A text longer than four bytes is no number; a missing value and a missing key read as absent.
  EXPECT_FALSE(store.ReadDword(SettingsRoot::currentUser, key, "Text", number));
  EXPECT_FALSE(store.ReadString(SettingsRoot::currentUser, key, "Absent", text));
  EXPECT_FALSE(store.ReadString(SettingsRoot::localMachine, key, "Text", text));
  EXPECT_EQ(text, "C:\\Tools");
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quillopade tests");
}

// The editor's installer may store its folder as an expandable string; it is used as written.
TEST(RegistryStoreTest, TheEditorsPathMayBeAnExpandableString) {
  const char folder[] = "%ProgramFiles%\\Posewright";
  HKEY key;
  // Writing under HKEY_LOCAL_MACHINE takes administrator rights on Windows; without them the test
  // stops here.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kEditorAppPathsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size includes the terminating null, which belongs to the stored data of a registry string.
  RegSetValueExA(key, "Path", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder),
                 sizeof folder);
  RegCloseKey(key);
  RegistryStore store;
  EXPECT_EQ(FindFigureFolder(store, "C:\\Saver\\quillopade.scr"), std::string(folder) + "\\sticks");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEditorAppPathsKey);
}

// The test program carries the program's resources.
TEST(ResourceFiguresTest, ResourcesHoldTheSameFiguresAsTheEmbeddedCopy) {
  ResourceFigures resources(GetModuleHandleA(nullptr));
  EmbeddedFigures embedded;
  for (int id : {1001, 1002, 1003}) {
    // Adds the id to any failure message from this round.
    SCOPED_TRACE(id);
    std::string resourceText, embeddedText, resourceName, embeddedName;
    ASSERT_TRUE(resources.Text(id, resourceText));
    ASSERT_TRUE(embedded.Text(id, embeddedText));
    EXPECT_EQ(resourceText, embeddedText);
    ASSERT_TRUE(resources.Name(id, resourceName));
    ASSERT_TRUE(embedded.Name(id, embeddedName));
    EXPECT_EQ(resourceName, embeddedName);
  }
  std::string unused;
  // The id right after the last figure must be reported as absent by both calls.
  EXPECT_FALSE(resources.Text(1004, unused));
  EXPECT_FALSE(resources.Name(1004, unused));
}

}  // namespace
}  // namespace quill
