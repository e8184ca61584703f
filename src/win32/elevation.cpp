#include "win32/elevation.h"

namespace quill {

bool HasLimitedToken() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
  DWORD size = 0;
  const BOOL known = ::GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size);
  ::CloseHandle(token);
  return known && type == TokenElevationTypeLimited;
}

bool RunElevated(const ShellServices& shell, const std::string& program,
                 const std::string& arguments) {
  if (!shell.limitedToken()) return false;
  SHELLEXECUTEINFOA request{};
  request.cbSize = sizeof request;
  // The type of a .scr file has no "runas" verb; the file is a program whatever its name.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_CLASSNAME;
  request.lpClass = "exefile";
  request.lpVerb = "runas";
  request.lpFile = program.c_str();
  request.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
  request.nShow = SW_SHOWNORMAL;
  // Declined (ERROR_CANCELLED) or failed alike: the caller tells the user what it could not do.
  if (!shell.shellExecute(&request)) return false;
  // The caller ends once the elevated copy has: the uninstall command's caller waits for it.
  if (request.hProcess) {
    ::WaitForSingleObject(request.hProcess, INFINITE);
    ::CloseHandle(request.hProcess);
  }
  return true;
}

}  // namespace quill
