#pragma once
// What installing and uninstalling tell the user, word for word.

#include <string>
#include <string_view>

namespace quill {

constexpr const char* kInstallCaption = "Saver Install";
constexpr const char* kNotAdministratorText =
    "You must be logged on as system administrator to install screen savers";
constexpr const char* kInstalledText = "The saver has been installed";
constexpr const char* kUninstalledText =
    "Uninstall completed. The saver will be removed next time you reboot.";

// "Do you want to install '<name>' ?", with the replace notice when a copy is already there.
std::string InstallQuestion(std::string_view saverName, bool replacing);

// The failed copy, with the system's reason in double quotes. The line break the system ends
// its texts with is left out, so the closing quote follows the reason.
std::string InstallErrorText(std::string_view systemReason);

// SaverName followed by " uninstaller".
std::string UninstallCaption(std::string_view saverName);

// The part of a path after its last "\" or "/".
std::string_view FileNameOf(std::string_view path);

// How to finish by hand when the deletion could not be scheduled, naming the program's file.
std::string ManualUninstallText(std::string_view programPath);

}  // namespace quill
