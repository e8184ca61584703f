// Installing and uninstalling with real files in the Windows directory, the real registry and
// real message boxes, answered from a second thread as a user would. The program runs in a
// private copy of the Wine prefix, since it takes rights away from registry keys.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <aclapi.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/saver_process.h"
#include "message_box_answerer.h"
#include "win32/install.h"
#include "win32/module_instance.h"
#include "win32/uninstall.h"

namespace quill::test {
namespace {

constexpr const char* kName = "Quill Install Test";
// Ends in the same text as kName, under which the installer makes its entry; the two must change
// together.
constexpr const char* kEntryKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quill Install Test";
constexpr const char* kSessionManagerKey = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kHelpLink = "https://example.test/help";
constexpr const char* kOldSaver = "the saver that was installed before";
constexpr const char* kQuestion = "Do you want to install 'Quill Install Test' ?";
constexpr const char* kReplaceQuestion =
    "Do you want to install 'Quill Install Test' ?\r\n\r\n"
    "(This will replace the version that you have currently)";

std::string WindowsDirectory() {
  char path[MAX_PATH] = {};
  ::GetWindowsDirectoryA(path, sizeof path);
  return path;
}

// Returns nothing when the file cannot be opened or read whole, which keeps a failure apart from
// an empty file. Sharing reading, writing and deleting avoids a clash with handles that already
// have the file open, such as the one behind the running program.
std::optional<std::string> ReadBytes(const std::string& path) {
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  const BOOL ok = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  if (!ok || read != bytes.size()) return std::nullopt;
  return bytes;
}

// Replaces a file that already exists. A failed ASSERT ends this function only, so the calling
// test goes on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  const HANDLE file =
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

// Whole files are megabytes: say how they differ without printing them.
::testing::AssertionResult HoldsBytes(const std::string& path, const std::string& expected) {
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) return ::testing::AssertionFailure() << path << " cannot be read";
  if (*bytes != expected)
    return ::testing::AssertionFailure()
           << path << " holds " << bytes->size() << " other bytes, not the " << expected.size()
           << " expected";
  return ::testing::AssertionSuccess();
}

// The temporary files that installing may make in the Windows directory.
std::vector<std::string> TemporaryFiles() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  const HANDLE search = ::FindFirstFileA((WindowsDirectory() + "\\pst*.tmp").c_str(), &found);
  // No match also ends here, giving an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  // The search has already delivered its first name when it opens, so the name is taken before
  // asking for the next.
  do names.emplace_back(found.cFileName);
  while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return names;
}

bool EntryExists() {
  HKEY key;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEntryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
  return true;
}

// A value of the uninstall entry, which must be a string stored with its terminating zero.
std::optional<std::string> EntryValue(const char* name) {
  HKEY key;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEntryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  char data[1024] = {};
  // One byte of the zeroed buffer is held back, so the text ends inside it even if the value was
  // stored without a terminating zero.
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  const LONG status =
      ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  const std::string text(data);
  // A wrong type or length comes back as a description, so that the caller's comparison fails and
  // prints what was stored. The size counts the zero: "abc" must take 4 bytes.
  if (type != REG_SZ || size != text.size() + 1)
    return "type " + std::to_string(type) + ", " + std::to_string(size) + " bytes: " + text;
  return text;
}

// How many times the file is to be deleted at the next restart: Wine keeps the system's list
// of pairs of names, an empty second name meaning a deletion.
int ScheduledDeletions(const std::string& path) {
  HKEY key;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return 0;
  std::vector<char> data(1 << 16);
  // The last two bytes stay zero, which ends the final name inside the buffer even if the stored
  // list is not terminated. A list that does not fit fails the query and counts as 0 deletions.
  DWORD size = static_cast<DWORD>(data.size() - 2);
  const LONG status = ::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(data.data()), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return 0;
  int deletions = 0;
  // Takes two names a turn, stepping over each with its zero. A source of 10 characters at 0 puts
  // its destination at 11; if that is empty it takes 1 byte, and the next pair starts at 12.
  for (std::size_t at = 0; at < size;) {
    const std::string source(&data[at]);
    at += source.size() + 1;
    // The zero that closes the whole list reads as an empty source with nothing after it.
    if (at >= size) break;
    const std::string destination(&data[at]);
    at += destination.size() + 1;
    // Sources are kept as native paths, with a prefix in front of the drive letter.
    if (source == "\\??\\" + path && destination.empty()) ++deletions;
  }
  return deletions;
}

// Everyone may read the key and nothing more while this lives, as a standard user on
// HKEY_LOCAL_MACHINE; its own rights come back at the end.
class ReadOnlyKey {
 public:
  // Saves the key's access list, then replaces it with one that holds a single entry granting
  // Everyone KEY_READ. rights_ points into the memory of descriptor_, so that memory has to be
  // kept until the destructor has put the rights back.
  explicit ReadOnlyKey(const char* path) : path_(path) {
    HKEY key = Open();
    ::GetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &rights_,
                      nullptr, &descriptor_);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone_);
    ::InitializeAcl(reinterpret_cast<ACL*>(readOnly_), sizeof readOnly_, ACL_REVISION);
    ::AddAccessAllowedAce(reinterpret_cast<ACL*>(readOnly_), ACL_REVISION, KEY_READ, everyone_);
    // The PROTECTED flag keeps entries from being inherited from the parent key, which could
    // otherwise grant writing again.
    EXPECT_EQ(::SetSecurityInfo(key, SE_REGISTRY_KEY,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, reinterpret_cast<ACL*>(readOnly_), nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    ::RegCloseKey(key);
  }
  // The rights are put back before descriptor_ is freed, since rights_ lies inside it.
  ~ReadOnlyKey() {
    HKEY key = Open();
    ::SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, rights_,
                      nullptr);
    ::RegCloseKey(key);
    ::LocalFree(descriptor_);
    ::FreeSid(everyone_);
  }
  // A copy would restore the rights early and free the same descriptor twice.
  ReadOnlyKey(const ReadOnlyKey&) = delete;
  ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

 private:
  // The owner may always read and change a key's rights.
  HKEY Open() const {
    HKEY key = nullptr;
    // Creates the key if it is missing, so writing to an entry can be refused before any install
    // has made one.
    EXPECT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_, 0, nullptr, 0, READ_CONTROL | WRITE_DAC,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  const char* path_;
  PACL rights_ = nullptr;
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  PSID everyone_ = nullptr;
  // Holds the list's header and its one entry. An access list must start on a DWORD boundary,
  // hence the alignment.
  alignas(DWORD) char readOnly_[256] = {};
};

// What the stand-in for the shell's "install" action was asked, and what it answers.
struct ActionCall {
  std::string verb;
  std::string file;
  ULONG mask;
  int show;
  bool underWaitCursor;
};
struct InstallActionRecord {
  std::vector<ActionCall> calls;
  bool available = true;
};
// A global, because the action is a plain function pointer with no room for a context argument.
// SetUp resets it before each test.
InstallActionRecord gInstallAction;

// Has the signature of ShellExecuteExA, so an Installer can call it in that function's place. It
// copies the strings into the record, which then does not depend on the request after the call,
// and notes whether the wait cursor was showing at that moment.
BOOL WINAPI RecordInstallAction(SHELLEXECUTEINFOA* request) {
  gInstallAction.calls.push_back(
      {request->lpVerb ? request->lpVerb : "", request->lpFile ? request->lpFile : "",
       request->fMask, request->nShow, ::GetCursor() == ::LoadCursorA(nullptr, IDC_WAIT)});
  // No process is started, so there is no handle for the caller to wait on or close.
  request->hProcess = nullptr;
  if (!gInstallAction.available) ::SetLastError(ERROR_NO_ASSOCIATION);
  return gInstallAction.available;
}

struct ExpectedBox {
  std::string caption;
  std::string text;
  const char* buttons;
  LPCSTR icon;  // the system icon shown, or none
};

void ExpectBoxes(const std::vector<SeenMessageBox>& seen,
                 const std::vector<ExpectedBox>& expected) {
  // Stops at a different count, as the loop uses one index for both lists.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("message box " + std::to_string(i + 1) + ": " + OnOneLine(seen[i].text));
    EXPECT_EQ(seen[i].caption, expected[i].caption);
    EXPECT_EQ(seen[i].text, expected[i].text);
    EXPECT_EQ(seen[i].buttons, expected[i].buttons);
    // System icons are shared, so loading the same one again gives the same handle and the handles
    // can be compared.
    EXPECT_EQ(seen[i].icon, expected[i].icon ? ::LoadIconA(nullptr, expected[i].icon) : nullptr);
    EXPECT_FALSE(seen[i].owned);
  }
}

const ExpectedBox kAskToInstall{"Saver Install", kQuestion, "yes no cancel", nullptr};
const ExpectedBox kAskToReplace{"Saver Install", kReplaceQuestion, "yes no cancel", nullptr};

HCURSOR Arrow() { return ::LoadCursorA(nullptr, IDC_ARROW); }

// Installs the running test program itself as the saver, under a name of its own. The installed
// file and its uninstall entry are removed both before and after each test, so a test starts
// without them even when an earlier run was cut short.
class InstallTest : public ::testing::Test {
 protected:
  // Read once for the suite because the file is large; the suites derived from this one repeat it
  // for themselves.
  static void SetUpTestSuite() { programBytes_ = ReadBytes(ModulePath(gModuleInstance)).value(); }
  static void TearDownTestSuite() { programBytes_.clear(); }

  void SetUp() override {
    gSaverProcess = SaverProcess{kName, smInstall};
    gInstallAction = InstallActionRecord{};
    program_ = ModulePath(gModuleInstance);
    target_ = WindowsDirectory() + "\\" + kName + ".scr";
    RemoveInstalled();
    // Taken after the cleanup and compared again in TearDown, so files that were there already do
    // no harm and only those the test leaves behind fail it.
    temporaryFiles_ = TemporaryFiles();
  }
  void TearDown() override {
    EXPECT_EQ(TemporaryFiles(), temporaryFiles_) << "temporary files left in the Windows directory";
    RemoveInstalled();
    gSaverProcess = SaverProcess{};
  }

  // The attributes are reset first because a read-only file cannot be deleted, and one test makes
  // it so. Results are ignored, since the file and the entry may well not exist.
  void RemoveInstalled() const {
    ::SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(target_.c_str());
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEntryKey);
  }
  // Uses the real program and link but the recording action, so the shell is never asked to run
  // anything.
  Installer TestInstaller() const { return Installer{program_, kHelpLink, RecordInstallAction}; }

  // Installs, pressing the given buttons on the boxes it shows; the boxes.
  static std::vector<SeenMessageBox> Install(const Installer& installer, std::vector<int> answers) {
    // Has to exist before InstallWith is called, since that call does not return until its boxes
    // have been answered.
    MessageBoxAnswerer answerer(std::move(answers));
    InstallWith(installer);
    return answerer.Seen();
  }
  static std::vector<SeenMessageBox> Uninstall(const std::string& programPath) {
    MessageBoxAnswerer answerer({IDOK});
    UninstallProgramFile(programPath);
    return answerer.Seen();
  }

  // The path contains spaces, so it is quoted wherever it serves as a command, but not for the
  // icon. Passing no help link means the value must be missing, not empty.
  void ExpectFullEntry(const std::optional<std::string>& helpLink) const {
    const std::string quoted = "\"" + target_ + "\"";
    EXPECT_EQ(EntryValue("DisplayName"), "Quill Install Test saver");
    EXPECT_EQ(EntryValue("UninstallString"), quoted + " /u");
    EXPECT_EQ(EntryValue("UninstallPath"), quoted + " /u");
    EXPECT_EQ(EntryValue("ModifyPath"), quoted);
    EXPECT_EQ(EntryValue("DisplayIcon"), target_);
    EXPECT_EQ(EntryValue("HelpLink"), helpLink);
  }

  static std::string programBytes_;
  std::string program_;
  std::string target_;
  std::vector<std::string> temporaryFiles_;
};

std::string InstallTest::programBytes_;

TEST_F(InstallTest, YesCopiesTheProgramEntersItAndHandsItToTheInstallAction) {
  // Just one box: when the install action succeeds, the user is not told separately that the saver
  // is installed.
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  EXPECT_TRUE(HoldsBytes(target_, programBytes_));
  ExpectFullEntry(kHelpLink);
  ASSERT_EQ(gInstallAction.calls.size(), 1u);
  const ActionCall& call = gInstallAction.calls[0];
  EXPECT_EQ(call.verb, "install");
  EXPECT_EQ(call.file, target_);
  EXPECT_EQ(call.mask, static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS));
  EXPECT_EQ(call.show, SW_SHOWNORMAL);
  EXPECT_TRUE(call.underWaitCursor);
  EXPECT_EQ(::GetCursor(), Arrow());
}

TEST_F(InstallTest, AProgramWithoutHelpLinkLeavesNoneInTheEntry) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  Installer withoutLink = TestInstaller();
  withoutLink.helpLink.reset();
  // The first install left a HelpLink in the entry, so the second has to remove it; merely not
  // writing one would leave the old link behind.
  ExpectBoxes(Install(withoutLink, {IDYES}), {kAskToReplace});
  ExpectFullEntry(std::nullopt);
}

TEST_F(InstallTest, TheRunningProgramIsInstalledWithItsOwnHelpLink) {
  const Installer installer = ProgramInstaller();
  EXPECT_EQ(installer.programPath, program_);
  EXPECT_EQ(installer.helpLink, kHelpLink);  // string 2 of this program
  EXPECT_EQ(installer.installAction, &::ShellExecuteExA);
}

struct ReplaceCase {
  const char* label;
  int answer;
  bool replaced;
};

// Found by the test framework through the type's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.label; }

class ReplaceTest : public InstallTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, AsksWithTheReplaceNoticeAndReplacesOnlyOnYes) {
  // The old file holds a text unlike the program, so its bytes show whether it was replaced. After
  // No or Cancel there must be no entry and no call to the action either.
  WriteBytes(target_, kOldSaver);
  ExpectBoxes(Install(TestInstaller(), {GetParam().answer}), {kAskToReplace});
  EXPECT_TRUE(HoldsBytes(target_, GetParam().replaced ? programBytes_ : kOldSaver));
  EXPECT_EQ(EntryExists(), GetParam().replaced);
  EXPECT_EQ(gInstallAction.calls.size(), GetParam().replaced ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceTest,
                         ::testing::Values(ReplaceCase{"Yes", IDYES, true},
                                           ReplaceCase{"No", IDNO, false},
                                           ReplaceCase{"Cancel", IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.label); });

enum class Obstacle {
  targetOpenElsewhere,           // another program holds the installed saver open
  programIsTheTarget,            // run from the Windows directory under the installed name
  targetIsAnotherNameForProgram  // the installed name is a link to the running program
};

struct CopyFailureCase {
  const char* label;
  Obstacle obstacle;
  const char* reason;  // Wine's text for the system's error
};

void PrintTo(const CopyFailureCase& c, std::ostream* out) { *out << c.label; }

class CopyFailureTest : public InstallTest,
                        public ::testing::WithParamInterface<CopyFailureCase> {};

TEST_P(CopyFailureTest, ShowsTheSystemReasonAndLeavesTheInstalledSaverWhole) {
  Installer installer = TestInstaller();
  // What the target must still hold afterwards: the program's own bytes when it is a copy or a
  // link, the old text when another handle holds it open.
  std::string before = programBytes_;
  HANDLE holder = INVALID_HANDLE_VALUE;
  switch (GetParam().obstacle) {
    case Obstacle::targetOpenElsewhere:
      before = kOldSaver;
      WriteBytes(target_, before);
      // A share mode of 0 refuses every other open until this handle is closed, so the installer
      // cannot write to the file.
      holder = ::CreateFileA(target_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE);
      break;
    case Obstacle::programIsTheTarget:
      ASSERT_TRUE(::CopyFileA(program_.c_str(), target_.c_str(), FALSE));
      // Source and target are now the same path.
      installer.programPath = target_;
      break;
    case Obstacle::targetIsAnotherNameForProgram:
      // Both names now lead to one file, so writing through the target would overwrite the program
      // itself. That is why the program's bytes are checked below too.
      ASSERT_TRUE(::CreateHardLinkA(target_.c_str(), program_.c_str(), nullptr));
      break;
  }
  const std::vector<SeenMessageBox> boxes = Install(installer, {IDYES, IDOK});
  // Closed before the checks, because HoldsBytes could not open the target while it is held
  // without sharing.
  if (holder != INVALID_HANDLE_VALUE) ::CloseHandle(holder);

  const std::string error =
      std::string("There was an error installing the saver.\r\n\r\n\"") + GetParam().reason + "\"";
  ExpectBoxes(boxes, {kAskToReplace, {"Saver Install", error, "ok", IDI_ERROR}});
  EXPECT_TRUE(HoldsBytes(target_, before));
  EXPECT_TRUE(HoldsBytes(program_, programBytes_));
  // The entry and the install action depend on the copy, so neither may follow when it fails.
  EXPECT_FALSE(EntryExists());
  EXPECT_TRUE(gInstallAction.calls.empty());
  EXPECT_EQ(::GetCursor(), Arrow());
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, CopyFailureTest,
    ::testing::Values(
        CopyFailureCase{"TargetOpenElsewhere", Obstacle::targetOpenElsewhere, "Access denied."},
        CopyFailureCase{"ProgramIsTheTarget", Obstacle::programIsTheTarget, "Sharing violation."},
        CopyFailureCase{"TargetIsAnotherNameForProgram", Obstacle::targetIsAnotherNameForProgram,
                        "Access denied."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InstallTest, ARefusedEntryIsSkippedSilentlyAndTheNextInstallWritesItWhole) {
  {
    // Makes the entry's key, empty and readable only, so the installer cannot write its values.
    // The end of the block gives the rights back for the second install.
    const ReadOnlyKey refused(kEntryKey);
    ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
    EXPECT_TRUE(HoldsBytes(target_, programBytes_));
    EXPECT_EQ(EntryValue("DisplayName"), std::nullopt);
    EXPECT_EQ(gInstallAction.calls.size(), 1u);
  }
  // The replace question goes by the installed file, which is there although its entry was never
  // written.
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToReplace});
  ExpectFullEntry(kHelpLink);
}

TEST_F(InstallTest, WithoutAnInstallActionTheUserIsToldTheSaverIsInstalled) {
  // The recorder now reports failure, which is what brings up the second box. Its caption is the
  // saver's name, not that of the install question.
  gInstallAction.available = false;
  ExpectBoxes(Install(TestInstaller(), {IDYES, IDOK}),
              {kAskToInstall, {kName, "The saver has been installed", "ok", nullptr}});
  EXPECT_TRUE(HoldsBytes(target_, programBytes_));
  ExpectFullEntry(kHelpLink);
  EXPECT_EQ(::GetCursor(), Arrow());
}

const ExpectedBox kUninstalled{
    "Quill Install Test uninstaller",
    "Uninstall completed. The saver will be removed next time you reboot.", "ok", nullptr};

TEST_F(InstallTest, UninstallRemovesTheEntryAndSchedulesTheDeletionEveryTime) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  // A read-only file could not be deleted at the restart, so uninstalling has to clear the
  // attribute, as checked below.
  ASSERT_TRUE(::SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_READONLY));
  // The system's list outlasts a test and may already name this path, so the checks compare with
  // this count and not with 0.
  const int scheduledBefore = ScheduledDeletions(target_);

  ExpectBoxes(Uninstall(target_), {kUninstalled});
  EXPECT_FALSE(EntryExists());
  // For a missing file the call returns all bits set, so this also shows that the file is still in
  // place until the restart.
  EXPECT_EQ(::GetFileAttributesA(target_.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore + 1);

  // Again, with the entry already gone.
  ExpectBoxes(Uninstall(target_), {kUninstalled});
  EXPECT_FALSE(EntryExists());
  EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore + 2);
}

TEST_F(InstallTest, AnUninstallThatCannotScheduleTheDeletionSaysHowToFinishByHand) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  const int scheduledBefore = ScheduledDeletions(target_);
  std::vector<SeenMessageBox> boxes;
  {
    // The list of pending deletions is a value of this key, so making the key read-only is what
    // stops the scheduling. The boxes are kept outside the block and checked once the rights are
    // back.
    const ReadOnlyKey refused(kSessionManagerKey);
    boxes = Uninstall(target_);
  }
  ExpectBoxes(boxes, {{"Quill Install Test uninstaller",
                       "There was a problem uninstalling.\r\nTo complete the uninstall manually, "
                       "you should go into your Windows directory and delete the file 'Quill "
                       "Install Test.scr'",
                       "ok", nullptr}});
  // The entry goes even though the file could not be scheduled, leaving only the file for the user
  // to delete.
  EXPECT_FALSE(EntryExists());
  EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore);
}

}  // namespace
}  // namespace quill::test
