#include "win32/module_instance.h"

namespace quill {

HINSTANCE gModuleInstance = ::GetModuleHandleA(nullptr);

namespace {

// The length GetModuleFileNameA reports: the whole buffer when the path was cut.
DWORD ReadModulePath(HINSTANCE module, char (&path)[MAX_PATH + 1]) {
  // Older systems leave a cut path without its terminator.
  return ::GetModuleFileNameA(module, path, MAX_PATH);
}

}  // namespace

std::string ModulePath(HINSTANCE module) {
  char path[MAX_PATH + 1] = {};
  ReadModulePath(module, path);
  return path;
}

bool ModulePathFits(HINSTANCE module) {
  char path[MAX_PATH + 1] = {};
  const DWORD length = ReadModulePath(module, path);
  return length > 0 && length < MAX_PATH;
}

}  // namespace quill
