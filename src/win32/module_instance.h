#pragma once
// The program's own module, for its resources and its window classes. The entry point stores
// the instance it is given; until then (in test programs) it is the running executable.

#include "win32/windows_api.h"

namespace quill {

extern HINSTANCE gModuleInstance;

}  // namespace quill
