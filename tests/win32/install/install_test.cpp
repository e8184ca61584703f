// Installing and uninstalling with real files in the Windows directory, the real registry and
// real message boxes, answered from a second thread as a user would. The program runs in a
// private copy of the Wine prefix, since it takes rights away from registry keys.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <aclapi.h>

#include <atomic>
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

// SetUp gives this name to gSaverProcess and builds the target's file name from it. The key, the
// questions and the uninstaller's texts spell it out again, so they have to change together.
constexpr const char* kName = "Quill Install Test";
constexpr const char* kEntryKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quill Install Test";
constexpr const char* kSessionManagerKey = "System\\CurrentControlSet\\Control\\Session Manager";
// Must be the same text as string 2 of this program, which the test of ProgramInstaller compares
// with it.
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

// Gives nothing for a file that cannot be opened or read whole, and an empty string for an empty
// file, so the two can be told apart.
std::optional<std::string> ReadBytes(const std::string& path) {
  // Sharing everything lets this open files that others are using, such as this program's own file
  // while it runs. A holder that shares nothing still keeps it out.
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

// Replaces whatever the file held. A failed ASSERT returns from this function alone, so the
// calling test still goes on.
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
  // No match at all gives an invalid handle and so an empty list. Otherwise the first name is
  // already in found, which is why the loop takes a name before it asks for the next.
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.emplace_back(found.cFileName);
  while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return names;
}

// Asks only whether the key can be opened for reading, so a key without values counts as an entry
// too.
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
  // One byte of the zeroed buffer is held back, so that text stays terminated even when the value
  // was stored without its zero.
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  const LONG status =
      ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  const std::string text(data);
  // Five characters must have been stored as six bytes. For another type or size the answer is a
  // description, which fails the caller's comparison and shows in its message what was stored.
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
  // Two zero bytes stay beyond the query's reach, so a string read from any place below size ends
  // inside the buffer. A list too long for the buffer makes the query fail and counts as 0.
  DWORD size = static_cast<DWORD>(data.size() - 2);
  const LONG status = ::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(data.data()), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return 0;
  int deletions = 0;
  for (std::size_t at = 0; at < size;) {
    const std::string source(&data[at]);
    at += source.size() + 1;
    // The zero that closes the whole list reads as an empty source with nothing behind it, and
    // must not be taken for a pair.
    if (at >= size) break;
    const std::string destination(&data[at]);
    at += destination.size() + 1;
    if (source == "\\??\\" + path && destination.empty()) ++deletions;
  }
  return deletions;
}

// Everyone may read the key and nothing more while this lives, as a standard user on
// HKEY_LOCAL_MACHINE; its own rights come back at the end.
class ReadOnlyKey {
 public:
  // Opening creates a missing key, so an entry can be refused before anything has been installed.
  // The old rights are read before they are replaced, for the destructor to put back.
  explicit ReadOnlyKey(const char* path) : path_(path) {
    HKEY key = Open();
    ::GetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &rights_,
                      nullptr, &descriptor_);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone_);
    ::InitializeAcl(reinterpret_cast<ACL*>(readOnly_), sizeof readOnly_, ACL_REVISION);
    ::AddAccessAllowedAce(reinterpret_cast<ACL*>(readOnly_), ACL_REVISION, KEY_READ, everyone_);
    // The protected flag cuts off the rights inherited from the parent key. Without it they would
    // be joined to the single read entry and could still allow writing.
    EXPECT_EQ(::SetSecurityInfo(key, SE_REGISTRY_KEY,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, reinterpret_cast<ACL*>(readOnly_), nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    ::RegCloseKey(key);
  }
  // The old rights go back before descriptor_ is freed, because rights_ points into that memory.
  ~ReadOnlyKey() {
    HKEY key = Open();
    ::SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, rights_,
                      nullptr);
    ::RegCloseKey(key);
    ::LocalFree(descriptor_);
    ::FreeSid(everyone_);
  }
  // A copy would put the rights back twice and free the descriptor and the SID twice.
  ReadOnlyKey(const ReadOnlyKey&) = delete;
  ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

 private:
  // The owner may always read and change a key's rights.
  HKEY Open() const {
    HKEY key = nullptr;
    // Asks for these two rights and no more: a request to write values would be refused while the
    // read-only list is in force, and the destructor could not open the key.
    EXPECT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_, 0, nullptr, 0, READ_CONTROL | WRITE_DAC,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  const char* path_;
  // Part of the block that descriptor_ owns, so it is not freed by itself.
  PACL rights_ = nullptr;
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  PSID everyone_ = nullptr;
  // Holds the list's header and its one entry. An ACL has to start on a DWORD boundary, which a
  // plain char array does not promise.
  alignas(DWORD) char readOnly_[256] = {};
};

// What the stand-in for the shell was asked, and what it answers: the "install" action, and the
// "runas" verb that starts the program elevated, whose elevated copy runs for a moment.
struct ShellCall {
  std::string verb;
  std::string file;
  std::string parameters;
  std::string fileClass;  // the file's type, when the caller names one
  ULONG mask;
  int show;
  // Taken during the call, because the cursor may be a different one again by the time the test
  // looks.
  bool underWaitCursor;
};
struct ShellRecord {
  std::vector<ShellCall> calls;
  // When false, calls other than "runas" fail with ERROR_NO_ASSOCIATION, as for a file type
  // without such an action.
  bool installAvailable = true;
  bool elevationAccepted = true;
  // Atomic because the thread that plays the elevated copy sets it while the test's thread may be
  // reading it.
  std::atomic<bool> elevatedCopyEnded{false};
};
// Global because RecordShell is called through a plain function pointer, which has no room for an
// object of the test's. InstallTest::SetUp resets each field.
ShellRecord gShell;

// Long enough that a caller which does not wait on the handle would find elevatedCopyEnded still
// false.
constexpr DWORD kElevatedCopyRunsMs = 300;

DWORD WINAPI ElevatedCopy(void*) {
  ::Sleep(kElevatedCopyRunsMs);
  gShell.elevatedCopyEnded = true;
  return 0;
}

// Takes the place of ShellExecuteExA: it records the request and then answers as gShell says. Null
// strings are recorded as empty ones, since a std::string cannot be made from null.
BOOL WINAPI RecordShell(SHELLEXECUTEINFOA* request) {
  const std::string verb = request->lpVerb ? request->lpVerb : "";
  gShell.calls.push_back(
      {verb, request->lpFile ? request->lpFile : "",
       request->lpParameters ? request->lpParameters : "",
       (request->fMask & SEE_MASK_CLASSNAME) && request->lpClass ? request->lpClass : "",
       request->fMask, request->nShow, ::GetCursor() == ::LoadCursorA(nullptr, IDC_WAIT)});
  // A successful "install" call thus returns no process handle, even though the caller asked for
  // one with its mask.
  request->hProcess = nullptr;
  if (verb == "runas") {
    if (!gShell.elevationAccepted) {
      ::SetLastError(ERROR_CANCELLED);
      return FALSE;
    }
    // A thread's handle is signalled when it ends, as a process's is.
    request->hProcess = ::CreateThread(nullptr, 0, ElevatedCopy, nullptr, 0, nullptr);
    return TRUE;
  }
  // The last error is set along with the refusal because ShellExecuteExA also reports its reason
  // that way.
  if (!gShell.installAvailable) ::SetLastError(ERROR_NO_ASSOCIATION);
  return gShell.installAvailable;
}

// The two answers to "is this token limited?". With the first, RunElevated returns false and the
// shell is not asked for "runas"; with the second it is asked.
bool FullToken() { return false; }
bool LimitedToken() { return true; }

struct ExpectedBox {
  std::string caption;
  std::string text;
  const char* buttons;
  LPCSTR icon;  // the system icon shown, or none
};

void ExpectBoxes(const std::vector<SeenMessageBox>& seen,
                 const std::vector<ExpectedBox>& expected) {
  // Stops here on a difference in number, because the loop uses the same index for both lists.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("message box " + std::to_string(i + 1) + ": " + OnOneLine(seen[i].text));
    EXPECT_EQ(seen[i].caption, expected[i].caption);
    EXPECT_EQ(seen[i].text, expected[i].text);
    EXPECT_EQ(seen[i].buttons, expected[i].buttons);
    // LoadIconA returns the same shared handle each time for a system icon, so handles can be
    // compared. A box expected without an icon must have a null one.
    EXPECT_EQ(seen[i].icon, expected[i].icon ? ::LoadIconA(nullptr, expected[i].icon) : nullptr);
    EXPECT_FALSE(seen[i].owned);
  }
}

const ExpectedBox kAskToInstall{"Saver Install", kQuestion, "yes no cancel", nullptr};
const ExpectedBox kAskToReplace{"Saver Install", kReplaceQuestion, "yes no cancel", nullptr};

HCURSOR Arrow() { return ::LoadCursorA(nullptr, IDC_ARROW); }

class InstallTest : public ::testing::Test {
 protected:
  // Read once for each suite and not for each test, since the file is large and stays the same
  // while the program runs.
  static void SetUpTestSuite() { programBytes_ = ReadBytes(ModulePath(gModuleInstance)).value(); }
  static void TearDownTestSuite() { programBytes_.clear(); }

  void SetUp() override {
    gSaverProcess = SaverProcess{kName, smInstall};
    gShell.calls.clear();
    gShell.installAvailable = true;
    gShell.elevationAccepted = true;
    gShell.elevatedCopyEnded = false;
    program_ = ModulePath(gModuleInstance);
    target_ = WindowsDirectory() + "\\" + kName + ".scr";
    // Clears what an interrupted earlier run may have left; a leftover file would bring up the
    // replace question in place of the plain one.
    RemoveInstalled();
    // Noted before the test acts, so that TearDown objects only to a change and not to files that
    // were there already.
    temporaryFiles_ = TemporaryFiles();
  }
  void TearDown() override {
    EXPECT_EQ(TemporaryFiles(), temporaryFiles_) << "temporary files left in the Windows directory";
    RemoveInstalled();
    gSaverProcess = SaverProcess{};
  }

  // Run before and after each test, often with nothing to remove, so failures are ignored. The
  // attributes are reset first because DeleteFileA refuses a read-only file, which the uninstall
  // test makes of the target.
  void RemoveInstalled() const {
    ::SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(target_.c_str());
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntryKey);
  }
  // Uses the real directory and registry but the recording shell and a full token. A test that
  // needs something else changes the copy it gets.
  Installer TestInstaller() const {
    return Installer{program_, kHelpLink, WindowsDirectory(), {RecordShell, FullToken}};
  }
  Uninstaller TestUninstaller() const {
    // The program and argument are those in the entry's UninstallString, as if the system had run
    // that command.
    return Uninstaller{target_, "/u", {RecordShell, FullToken}};
  }

  // Installs, pressing the given buttons on the boxes it shows; the boxes.
  static std::vector<SeenMessageBox> Install(const Installer& installer, std::vector<int> answers) {
    // Has to exist before InstallWith is called, because a message box does not return until
    // someone answers it.
    MessageBoxAnswerer answerer(std::move(answers));
    InstallWith(installer);
    return answerer.Seen();
  }
  static std::vector<SeenMessageBox> Uninstall(const Uninstaller& uninstaller) {
    // One answer is enough: the uninstaller shows one box in these tests, or none when an elevated
    // copy has done the work.
    MessageBoxAnswerer answerer({IDOK});
    UninstallWith(uninstaller);
    return answerer.Seen();
  }

  // Passing no help link means that the value must be missing, not that it is an empty string.
  void ExpectFullEntry(const std::optional<std::string>& helpLink) const {
    // The name contains spaces, so the commands need quotes round the path. DisplayIcon is a path
    // and not a command, and has none.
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
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  EXPECT_TRUE(HoldsBytes(target_, programBytes_));
  ExpectFullEntry(kHelpLink);
  ASSERT_EQ(gShell.calls.size(), 1u);
  const ShellCall& call = gShell.calls[0];
  EXPECT_EQ(call.verb, "install");
  EXPECT_EQ(call.file, target_);
  // No SEE_MASK_CLASSNAME here: "install" is looked up under the file's own type, whereas the
  // "runas" request names a class.
  EXPECT_EQ(call.mask, static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS));
  EXPECT_EQ(call.show, SW_SHOWNORMAL);
  // The wait cursor must be up during the shell call, and the arrow must be back once installing
  // has ended.
  EXPECT_TRUE(call.underWaitCursor);
  EXPECT_EQ(::GetCursor(), Arrow());
}

TEST_F(InstallTest, AProgramWithoutHelpLinkLeavesNoneInTheEntry) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  // The second install goes over an entry that already has a HelpLink, so the old value must be
  // removed; merely not writing a new one would leave it there.
  Installer withoutLink = TestInstaller();
  withoutLink.helpLink.reset();
  ExpectBoxes(Install(withoutLink, {IDYES}), {kAskToReplace});
  ExpectFullEntry(std::nullopt);
}

TEST_F(InstallTest, TheRunningProgramIsInstalledWithItsOwnHelpLink) {
  // Only the fields are compared and nothing is installed, so the real shell function in them is
  // not called.
  const Installer installer = ProgramInstaller();
  EXPECT_EQ(installer.programPath, program_);
  EXPECT_EQ(installer.helpLink, kHelpLink);  // string 2 of this program
  EXPECT_EQ(installer.windowsDirectory, WindowsDirectory());
  EXPECT_EQ(installer.shell.shellExecute, &::ShellExecuteExA);
  EXPECT_EQ(installer.shell.limitedToken, &HasLimitedToken);
  EXPECT_FALSE(HasLimitedToken()) << "Wine gives every process a full token";
  const Uninstaller uninstaller = ProgramUninstaller("/u");
  EXPECT_EQ(uninstaller.programPath, program_);
  EXPECT_EQ(uninstaller.arguments, "/u");
  EXPECT_EQ(uninstaller.shell.shellExecute, &::ShellExecuteExA);
}

struct ReplaceCase {
  const char* label;
  int answer;
  bool replaced;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.label; }

class ReplaceTest : public InstallTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, AsksWithTheReplaceNoticeAndReplacesOnlyOnYes) {
  // Plain text will do as the old saver, since the replace question appears for it just as for a
  // real program.
  WriteBytes(target_, kOldSaver);
  ExpectBoxes(Install(TestInstaller(), {GetParam().answer}), {kAskToReplace});
  EXPECT_TRUE(HoldsBytes(target_, GetParam().replaced ? programBytes_ : kOldSaver));
  EXPECT_EQ(EntryExists(), GetParam().replaced);
  // No and Cancel must stop everything: the old bytes stay, no entry is written and the shell is
  // not called.
  EXPECT_EQ(gShell.calls.size(), GetParam().replaced ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceTest,
                         ::testing::Values(ReplaceCase{"Yes", IDYES, true},
                                           ReplaceCase{"No", IDNO, false},
                                           ReplaceCase{"Cancel", IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The installed file running as a program of its own, as the system's preview of the saver
// runs it: a copy of the message-box probe, waiting for a window that never comes.
class RunningProgram {
 public:
  // If the process cannot be started, process_ stays zero and Runs answers false. Otherwise this
  // waits up to 100 times 50 ms, five seconds, for the file to be held.
  explicit RunningProgram(const std::string& path) {
    // The first word is the program's own path, quoted for its spaces. The 60 is the probe's
    // waiting time in seconds, which outlasts a test; the destructor ends it sooner.
    std::string command = "\"" + path + "\" close nosuch.exe 60";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process_))
      return;
    // Held once the system has mapped the file, which it has by the time writing is refused.
    for (int i = 0; i < 100 && WritableElsewhere(path); ++i) ::Sleep(50);
  }
  // Waits until the process has really ended, because its file stays held until then and the test
  // goes on to read and delete it.
  ~RunningProgram() {
    if (!process_.hProcess) return;
    ::TerminateProcess(process_.hProcess, 0);
    ::WaitForSingleObject(process_.hProcess, INFINITE);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
  }
  // A copy would end the same process and close its handles a second time.
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  bool Runs() const { return process_.hProcess != nullptr; }

 private:
  // Offers to share reading and writing itself, so for an existing file a refusal points to
  // another holder. OPEN_EXISTING leaves the contents untouched when the file does open.
  static bool WritableElsewhere(const std::string& path) {
    const HANDLE file =
        ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
  }

  PROCESS_INFORMATION process_{};
};

enum class Obstacle {
  targetRunning,                 // the installed saver runs, as in the system's preview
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
  // What the target must still hold after the failed install. Where the program is its own target
  // this stays the program's bytes; the other cases set it to what they put there.
  std::string before = programBytes_;
  HANDLE holder = INVALID_HANDLE_VALUE;
  std::optional<RunningProgram> running;
  switch (GetParam().obstacle) {
    case Obstacle::targetRunning:
      // The probe serves as the installed saver because it can be run and then stays alive
      // waiting.
      ASSERT_TRUE(::CopyFileA(QUILL_MESSAGE_BOX_PROBE, target_.c_str(), FALSE));
      before = ReadBytes(target_).value();
      running.emplace(target_);
      ASSERT_TRUE(running->Runs());
      break;
    case Obstacle::targetOpenElsewhere:
      before = kOldSaver;
      WriteBytes(target_, before);
      // Share mode 0 keeps everyone else out of the file until holder is closed.
      holder = ::CreateFileA(target_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE);
      break;
    case Obstacle::programIsTheTarget:
      ASSERT_TRUE(::CopyFileA(program_.c_str(), target_.c_str(), FALSE));
      // Source and target are now the same path, so a copy that emptied its target first would
      // destroy its own source.
      installer.programPath = target_;
      break;
    case Obstacle::targetIsAnotherNameForProgram: {
      // A running installer of its own: this test program's file could not lose the second
      // name while it runs.
      char folder[MAX_PATH] = {};
      ::GetTempPathA(sizeof folder, folder);
      installer.programPath = std::string(folder) + "quill running installer.exe";
      ASSERT_TRUE(::CopyFileA(QUILL_MESSAGE_BOX_PROBE, installer.programPath.c_str(), FALSE));
      before = ReadBytes(installer.programPath).value();
      running.emplace(installer.programPath);
      ASSERT_TRUE(running->Runs());
      // Both names now lead to one file, which a comparison of the two paths would not reveal.
      ASSERT_TRUE(::CreateHardLinkA(target_.c_str(), installer.programPath.c_str(), nullptr));
      break;
    }
  }
  // IDYES answers the question and IDOK closes the error box that follows it.
  const std::vector<SeenMessageBox> boxes = Install(installer, {IDYES, IDOK});
  // The obstacle is removed before the checks: HoldsBytes could not open a file held with share
  // mode 0, and TearDown could not delete the target.
  if (holder != INVALID_HANDLE_VALUE) ::CloseHandle(holder);
  running.reset();

  const std::string error =
      std::string("There was an error installing the saver.\r\n\r\n\"") + GetParam().reason + "\"";
  ExpectBoxes(boxes, {kAskToReplace, {"Saver Install", error, "ok", IDI_ERROR}});
  EXPECT_TRUE(HoldsBytes(target_, before));
  EXPECT_TRUE(HoldsBytes(program_, programBytes_));
  EXPECT_FALSE(EntryExists());
  EXPECT_TRUE(gShell.calls.empty());
  EXPECT_EQ(::GetCursor(), Arrow());
  // True only in the hard link case, whose copy lies in the temporary folder, where
  // RemoveInstalled does not look.
  if (installer.programPath != program_ && installer.programPath != target_)
    ::DeleteFileA(installer.programPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, CopyFailureTest,
    ::testing::Values(
        CopyFailureCase{"TargetRunning", Obstacle::targetRunning, "Sharing violation."},
        CopyFailureCase{"TargetOpenElsewhere", Obstacle::targetOpenElsewhere, "Sharing violation."},
        CopyFailureCase{"ProgramIsTheTarget", Obstacle::programIsTheTarget, "Sharing violation."},
        CopyFailureCase{"TargetIsAnotherNameForProgram", Obstacle::targetIsAnotherNameForProgram,
                        "Sharing violation."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InstallTest, ARefusedEntryIsSkippedSilentlyAndTheNextInstallWritesItWhole) {
  {
    // Nothing is installed yet, so this also creates the key, empty, and the installer finds an
    // entry it may read but not write.
    const ReadOnlyKey refused(kEntryKey);
    ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
    EXPECT_TRUE(HoldsBytes(target_, programBytes_));
    // The value is missing although the key is there. The file was still copied and the install
    // action still called.
    EXPECT_EQ(EntryValue("DisplayName"), std::nullopt);
    EXPECT_EQ(gShell.calls.size(), 1u);
  }
  // The replace question depends on the installed file: it appears although the first install left
  // no values in the entry.
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToReplace});
  ExpectFullEntry(kHelpLink);
}

TEST_F(InstallTest, WithoutAnInstallActionTheUserIsToldTheSaverIsInstalled) {
  gShell.installAvailable = false;
  // The missing action is not reported as an error, since the file and the entry are already in
  // place. The second answer closes the box that says so.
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
  // Windows refuses to delete a read-only file, so the uninstaller has to clear the attribute for
  // the later deletion to work.
  ASSERT_TRUE(::SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_READONLY));
  // The system's list outlives a test and may already name this file, so only the growth is
  // checked: one more after the first uninstall, two after the second.
  const int scheduledBefore = ScheduledDeletions(target_);

  ExpectBoxes(Uninstall(TestUninstaller()), {kUninstalled});
  EXPECT_FALSE(EntryExists());
  EXPECT_EQ(::GetFileAttributesA(target_.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore + 1);

  // Again, with the entry already gone.
  ExpectBoxes(Uninstall(TestUninstaller()), {kUninstalled});
  EXPECT_FALSE(EntryExists());
  EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore + 2);
}

TEST_F(InstallTest, AnUninstallThatCannotScheduleTheDeletionSaysHowToFinishByHand) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  const int scheduledBefore = ScheduledDeletions(target_);
  std::vector<SeenMessageBox> boxes;
  {
    // Scheduling a deletion writes to a value under this key, so making the key read-only makes
    // exactly that step fail, while the uninstall entry can still be removed.
    const ReadOnlyKey refused(kSessionManagerKey);
    boxes = Uninstall(TestUninstaller());
  }
  ExpectBoxes(boxes, {{"Quill Install Test uninstaller",
                       "There was a problem uninstalling.\r\nTo complete the uninstall manually, "
                       "you should go into your Windows directory and delete the file 'Quill "
                       "Install Test.scr'",
                       "ok", nullptr}});
  // The entry is gone although the deletion could not be scheduled, which is why the box tells the
  // user to delete the file by hand.
  EXPECT_FALSE(EntryExists());
  EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore);
}

// An administrator under User Account Control runs the installer and the uninstall command with
// a limited token. Where that token cannot do the work, the program starts itself again with
// "runas" and leaves the work, and the words, to the elevated copy, once it has ended.
struct ElevationCase {
  const char* label;
  bool limited;
  bool accepted;      // the user's answer to the system's elevation prompt
  // True just when the token is limited and the user accepts. In the other two cases this copy has
  // to show its own boxes.
  bool elevatedRuns;  // the elevated copy did it all
};

void PrintTo(const ElevationCase& c, std::ostream* out) { *out << c.label; }

const ElevationCase kElevationCases[] = {
    {"FullToken", false, true, false},
    {"LimitedAndAccepted", true, true, true},
    {"LimitedAndDeclined", true, false, false},
};

class ElevationTest : public InstallTest, public ::testing::WithParamInterface<ElevationCase> {
 protected:
  void SetUp() override {
    // Has to come first, because it sets elevationAccepted back to true and would undo the case's
    // own answer.
    InstallTest::SetUp();
    gShell.elevationAccepted = GetParam().accepted;
  }
  ShellServices Shell() const {
    return {RecordShell, GetParam().limited ? LimitedToken : FullToken};
  }
  // The one call asked of the shell when it was asked to elevate.
  void ExpectElevationAsked(const std::string& file, const std::string& parameters) const {
    // A full token has nothing to gain from elevation, so there the shell must not have been
    // called at all.
    const bool asked = GetParam().limited;
    ASSERT_EQ(gShell.calls.size(), asked ? 1u : 0u);
    if (!asked) return;
    const ShellCall& call = gShell.calls[0];
    EXPECT_EQ(call.verb, "runas");
    EXPECT_EQ(call.file, file);
    EXPECT_EQ(call.parameters, parameters);
    EXPECT_EQ(call.fileClass, "exefile") << "a .scr file's type has no runas verb";
    EXPECT_EQ(call.mask, static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS | SEE_MASK_CLASSNAME));
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    // If the user declines, no copy is started and the flag stays false. If he accepts, it is true
    // only when the caller waited out the copy's 300 ms on the process handle.
    EXPECT_EQ(gShell.elevatedCopyEnded.load(), GetParam().accepted) << "waited for it to end";
  }
};

TEST_P(ElevationTest, AnUnwritableWindowsDirectoryAsksForTheFullTokenFirst) {
  Installer installer = TestInstaller();
  // A missing folder cannot be written to by anyone, so the case works under Wine, where the
  // process has full rights.
  installer.windowsDirectory = WindowsDirectory() + "\\no such folder";
  installer.shell = Shell();
  // The one answer is for the administrator notice; the accepted case shows no box and leaves it
  // unused. No install question comes up, because the directory is tried first.
  const std::vector<SeenMessageBox> boxes = Install(installer, {IDOK});
  ExpectElevationAsked(program_, "");
  if (GetParam().elevatedRuns)
    ExpectBoxes(boxes, {});
  else
    ExpectBoxes(boxes, {{"Saver Install",
                         "You must be logged on as system administrator to install screen savers",
                         "ok", IDI_INFORMATION}});
  // The target lies in the real Windows directory; this value means that no such file exists
  // there.
  EXPECT_EQ(::GetFileAttributesA(target_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_P(ElevationTest, AWritableWindowsDirectoryNeedsNoElevation) {
  Installer installer = TestInstaller();
  installer.shell = Shell();
  ExpectBoxes(Install(installer, {IDYES}), {kAskToInstall});
  // The single call is "install" for limited tokens too, so having a limited token is not by
  // itself a reason to elevate.
  ASSERT_EQ(gShell.calls.size(), 1u);
  EXPECT_EQ(gShell.calls[0].verb, "install");
  EXPECT_TRUE(HoldsBytes(target_, programBytes_));
}

TEST_P(ElevationTest, ARefusedEntryAsksForTheFullTokenBeforeAnythingElse) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  // Forgets the "install" call made while preparing, so that the calls checked later are the
  // uninstaller's alone.
  gShell.calls.clear();
  const int scheduledBefore = ScheduledDeletions(target_);
  Uninstaller uninstaller = TestUninstaller();
  uninstaller.shell = Shell();
  // Wine lets any process delete an entry, but refuses one that holds a key of its own with
  // "access denied", as the system refuses a limited token.
  HKEY inner;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kEntryKey + std::string("\\inner")).c_str(), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(inner);
  const std::vector<SeenMessageBox> boxes = Uninstall(uninstaller);
  // The elevated copy gets the same "/u" as this one, so that it starts as an uninstaller as well.
  ExpectElevationAsked(target_, "/u");
  EXPECT_TRUE(EntryExists()) << "this copy could not remove it";
  if (GetParam().elevatedRuns) {
    ExpectBoxes(boxes, {});
    EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore);
  } else {
    // Wine's full rights schedule the deletion, which a limited token could not.
    ExpectBoxes(boxes, {kUninstalled});
    EXPECT_EQ(ScheduledDeletions(target_), scheduledBefore + 1);
  }
}

TEST_P(ElevationTest, AnEntryThatCanBeRemovedNeedsNoElevation) {
  ExpectBoxes(Install(TestInstaller(), {IDYES}), {kAskToInstall});
  gShell.calls.clear();
  Uninstaller uninstaller = TestUninstaller();
  uninstaller.shell = Shell();
  ExpectBoxes(Uninstall(uninstaller), {kUninstalled});
  // The entry is tried before any elevation, so removing it without trouble leaves the shell
  // uncalled even with a limited token.
  EXPECT_TRUE(gShell.calls.empty());
  EXPECT_FALSE(EntryExists());
}

// Wine's shell runs the program for "runas" as it is, which shows that the request reaches a
// .scr file's program and that the caller waits for it to end: the probe waits a second for a
// window that never comes.
TEST(RunElevated, StartsTheProgramThroughTheShellAndWaitsForIt) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(sizeof folder, folder);
  const std::string program = std::string(folder) + "quill elevated.scr";
  ASSERT_TRUE(::CopyFileA(QUILL_MESSAGE_BOX_PROBE, program.c_str(), FALSE));
  // The difference of two unsigned tick counts stays right even if the counter wraps round to 0 in
  // between.
  const DWORD start = ::GetTickCount();
  EXPECT_TRUE(RunElevated({::ShellExecuteExA, LimitedToken}, program, "close nosuch.exe 1"));
  // A little under the probe's one second, because GetTickCount advances in coarse steps and may
  // show less than the time that passed.
  EXPECT_GE(::GetTickCount() - start, 900u);
  // False tells the caller that no elevated copy did the work, so it must carry on itself.
  EXPECT_FALSE(RunElevated({::ShellExecuteExA, FullToken}, program, "close nosuch.exe 1"));
  ::DeleteFileA(program.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tokens, ElevationTest, ::testing::ValuesIn(kElevationCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quill::test
