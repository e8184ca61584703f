#include "win32/uninstall.h"

#include "win32/windows_api.h"

#include "host/install_messages.h"
#include "host/saver_process.h"
#include "host/uninstall_entry.h"
#include "win32/module_instance.h"

namespace quill {

Uninstaller ProgramUninstaller(const std::string& arguments) {
  return Uninstaller{ModulePath(gModuleInstance), arguments, {}};
}

void UninstallSaver(const std::string& arguments) { UninstallWith(ProgramUninstaller(arguments)); }

void UninstallWith(const Uninstaller& uninstaller) {
  const std::string& name = gSaverProcess.saverName;
  const std::string& programPath = uninstaller.programPath;
  // Already gone when the saver was uninstalled before: the file is scheduled all the same.
  const LONG removed = ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKeyPath(name).c_str());
  if (removed == ERROR_ACCESS_DENIED &&
      RunElevated(uninstaller.shell, programPath, uninstaller.arguments))
    return;
  // A read-only file would survive the restart.
  ::SetFileAttributesA(programPath.c_str(), FILE_ATTRIBUTE_NORMAL);
  const bool scheduled =
      ::MoveFileExA(programPath.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
  const std::string text = scheduled ? kUninstalledText : ManualUninstallText(programPath);
  ::MessageBoxA(nullptr, text.c_str(), UninstallCaption(name).c_str(), MB_OK);
}

}  // namespace quill
