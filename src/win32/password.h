#pragma once
// The saver password of the Windows 9x family, through the system's own components loaded by
// name. On the NT family, or without the components, the saver closes without asking.

#include "win32/windows_api.h"

namespace quill {

// The components' library names; tests point them at libraries that lack them.
struct PasswordComponents {
  const char* verifyLibrary = "PASSWORD.CPL";  // "VerifyScreenSavePwd"
  const char* changeLibrary = "MPR.DLL";       // "PwdChangePasswordA"
};

extern PasswordComponents gPasswordComponents;

// Shows the system's password prompt owned by the window; true when the saver may close.
bool VerifyPassword(HWND owner);
// The system's dialog that changes the saver password; nothing when it is missing.
void ChangePassword(HWND parent);

}  // namespace quill
