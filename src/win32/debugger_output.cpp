/*
 * Passes log text to OutputDebugStringA, where an attached debugger can show it.
 */
#include "platform/debug_log.h"
#include "win32/windows_api.h"

namespace quill {

void PlatformDebuggerOutput(const char* text) { ::OutputDebugStringA(text); }

}  // namespace quill
