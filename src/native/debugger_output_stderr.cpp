#include <cstdio>

#include "platform/debug_log.h"

namespace quill {

// Natively there is no debugger output to speak of: the lines go to the standard error.
void PlatformDebuggerOutput(const char* text) { std::fputs(text, stderr); }

}  // namespace quill
