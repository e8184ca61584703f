#pragma once
// The program's own module, for its resources and its window classes. The entry point stores
// the instance it is given; until then (in test programs) it is the running executable.

#include "win32/windows_api.h"

#include <string>

namespace quill {

extern HINSTANCE gModuleInstance;

// The module's file path as GetModuleFileNameA gives it in 260 bytes.
std::string ModulePath(HINSTANCE module);
// False when the module's path does not fit those 260 bytes (or cannot be had at all):
// ModulePath then gives it cut short, and its name may have lost its extension.
bool ModulePathFits(HINSTANCE module);

}  // namespace quill
