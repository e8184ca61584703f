#include "win32/module_instance.h"

namespace quill {

HINSTANCE gModuleInstance = ::GetModuleHandleA(nullptr);

}  // namespace quill
