#pragma once
// Asking for an administrator's rights. Under User Account Control an administrator's programs
// run with a limited token unless they ask, and a program that runs as the user invokes it is
// never asked for them by the system: installing and uninstalling start themselves again with
// the "runas" verb when the token is limited and the work needs the full one.

#include "win32/windows_api.h"

#include <shellapi.h>

#include <string>

namespace quill {

using ShellExecuteAction = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);
using LimitedTokenQuery = bool (*)();

// True when the process runs with the limited half of an administrator's split token, so that
// asking gives the full one. False for a full token, a standard user's and where the system
// has no such tokens.
bool HasLimitedToken();

// What installing and uninstalling take from the system. Tests replace them: Wine's "install"
// action never fails, and Wine gives every process a full token.
struct ShellServices {
  ShellExecuteAction shellExecute = ::ShellExecuteExA;  // the "install" and "runas" verbs
  LimitedTokenQuery limitedToken = HasLimitedToken;
};

// When the token is limited, starts the program with the arguments elevated and waits for it
// to end: true, for it did the work and told the user. False, having started nothing, when
// there is no elevation to ask for, or the user declined it, or it could not be started.
bool RunElevated(const ShellServices& shell, const std::string& program,
                 const std::string& arguments);

}  // namespace quill
