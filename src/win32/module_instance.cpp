#include "win32/module_instance.h"

namespace quill {

HINSTANCE gModuleInstance = ::GetModuleHandleA(nullptr);

std::string ModulePath(HINSTANCE module) {
  char path[MAX_PATH + 1] = {};  // older systems leave a cut path without its terminator
  ::GetModuleFileNameA(module, path, MAX_PATH);
  return path;
}

}  // namespace quill
