#include "win32/install.h"

#include <utility>

#include "host/install_messages.h"
#include "host/saver_process.h"
#include "host/uninstall_entry.h"
#include "win32/config_addresses.h"
#include "win32/module_instance.h"
#include "win32/saver_startup.h"

namespace quill {
namespace {

constexpr DWORD kInputIdleWaitMs = 2000;

std::string WindowsDirectory() {
  char path[MAX_PATH] = {};
  const UINT length = ::GetWindowsDirectoryA(path, sizeof path);
  return length < sizeof path ? std::string(path, length) : std::string();
}

std::string PathIn(const std::string& folder, const std::string& fileName) {
  return folder.back() == '\\' ? folder + fileName : folder + "\\" + fileName;
}

bool FileExists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The last error of a call that failed, never ERROR_SUCCESS.
DWORD LastFailure() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

// A new temporary file in the folder, or empty. Wine names a file even in a folder it cannot
// write, without making it, so only a file that is there counts.
std::string CreateTemporaryFile(const std::string& folder) {
  char path[MAX_PATH] = {};
  if (folder.empty() || ::GetTempFileNameA(folder.c_str(), "pst", 0, path) == 0) return {};
  return FileExists(path) ? path : std::string();
}

bool CanWriteFolder(const std::string& folder) {
  const std::string probe = CreateTemporaryFile(folder);
  if (probe.empty()) return false;
  ::DeleteFileA(probe.c_str());
  return true;
}

bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& identity) {
  const HANDLE file =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const BOOL known = ::GetFileInformationByHandle(file, &identity);
  ::CloseHandle(file);
  return known;
}

// Whether two paths name one file: the same path, or another name of it on the same volume.
bool SameFile(const std::string& first, const std::string& second) {
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  return FileIdentity(first, a) && FileIdentity(second, b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Why the target could not be replaced. A file that another program holds open, as the
// system's preview of the installed saver does, is refused as "access denied"; the user needs
// to hear that it is in use, which opening it for writing tells.
DWORD ReplacementFailure(const std::string& target) {
  const DWORD error = LastFailure();
  const HANDLE file = ::CreateFileA(target.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ::CloseHandle(file);
    return error;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

// Puts a copy of source at target. The bytes go to a temporary file in the target's folder
// first, which then takes the target's name in one step, so a copy that fails half way leaves
// the saver that was installed before as it was. The system's error, or ERROR_SUCCESS.
DWORD ReplaceWithCopy(const std::string& source, const std::string& folder,
                      const std::string& target) {
  if (SameFile(source, target)) return ERROR_SHARING_VIOLATION;  // as copying onto itself does
  const std::string staging = CreateTemporaryFile(folder);
  if (staging.empty()) return LastFailure();
  DWORD error = ERROR_SUCCESS;
  if (!::CopyFileA(source.c_str(), staging.c_str(), FALSE))
    error = LastFailure();
  else if (!::MoveFileExA(staging.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
    error = ReplacementFailure(target);
  if (error == ERROR_SUCCESS) return ERROR_SUCCESS;
  ::SetFileAttributesA(staging.c_str(), FILE_ATTRIBUTE_NORMAL);  // the copy took the source's
  ::DeleteFileA(staging.c_str());
  return error;
}

std::string SystemErrorText(DWORD error) {
  char text[1024] = {};
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
  if (length == 0) return "Error " + std::to_string(error);
  return std::string(text, length);
}

// The entry in the list of installed programs. A key that cannot be opened is skipped without
// a word: the saver works without it, and the next install writes it whole again.
void WriteUninstallEntry(const std::string& target, const std::optional<std::string>& helpLink) {
  const std::string& name = gSaverProcess.saverName;
  HKEY key;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallKeyPath(name).c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  for (const UninstallValue& value : UninstallEntryValues(name, target, helpLink))
    ::RegSetValueExA(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text.c_str()),
                     static_cast<DWORD>(value.text.size() + 1));
  // A link that an earlier install wrote is not this program's.
  if (!helpLink) ::RegDeleteValueA(key, kHelpLinkValue);
  ::RegCloseKey(key);
}

// Hands the installed file to the system's "install" action; false when the action is not
// there. The started program is given a moment to show itself before this one ends.
bool RunInstallAction(ShellExecuteAction shellExecute, const std::string& target) {
  SHELLEXECUTEINFOA request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS;
  request.lpVerb = "install";
  request.lpFile = target.c_str();
  request.nShow = SW_SHOWNORMAL;
  if (!shellExecute(&request)) return false;
  if (request.hProcess) {
    ::WaitForInputIdle(request.hProcess, kInputIdleWaitMs);
    ::CloseHandle(request.hProcess);
  }
  return true;
}

// The wait cursor while the file is copied and handed over; the arrow again at the end.
class WaitCursor {
 public:
  WaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT)); }
  ~WaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW)); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

Installer ProgramInstaller() {
  std::optional<std::string> helpLink;
  if (std::string address = ConfiguredAddress(kHelpLinkString); !address.empty())
    helpLink = std::move(address);
  return Installer{ModulePath(gModuleInstance), std::move(helpLink), WindowsDirectory(), {}};
}

void InstallSaver() { InstallWith(ProgramInstaller()); }

void InstallWith(const Installer& installer) {
  const std::string& name = gSaverProcess.saverName;
  const std::string& folder = installer.windowsDirectory;
  if (!CanWriteFolder(folder)) {
    // Installing runs only without arguments, so the program is started again without any.
    if (RunElevated(installer.shell, installer.programPath, "")) return;
    ::MessageBoxA(nullptr, kNotAdministratorText, kInstallCaption, MB_ICONINFORMATION);
    return;
  }
  const std::string target = PathIn(folder, name + ".scr");
  const std::string question = InstallQuestion(name, FileExists(target));
  if (::MessageBoxA(nullptr, question.c_str(), kInstallCaption, MB_YESNOCANCEL) != IDYES) return;

  DWORD copyError;
  bool installActionRan = false;
  {
    WaitCursor wait;
    copyError = ReplaceWithCopy(installer.programPath, folder, target);
    if (copyError == ERROR_SUCCESS) {
      WriteUninstallEntry(target, installer.helpLink);
      installActionRan = RunInstallAction(installer.shell.shellExecute, target);
    }
  }
  if (copyError != ERROR_SUCCESS) {
    const std::string error = InstallErrorText(SystemErrorText(copyError));
    ::MessageBoxA(nullptr, error.c_str(), kInstallCaption, MB_ICONERROR);
    return;
  }
  if (!installActionRan) ::MessageBoxA(nullptr, kInstalledText, name.c_str(), MB_OK);
}

}  // namespace quill
