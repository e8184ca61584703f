#pragma once
// <windows.h> without the macros that would rename the drawing surface's CreateFont and
// DrawText to their A forms. Include it before any core header; the GDI calls themselves are
// written with their A names.

#include <windows.h>

#undef CreateFont
#undef DrawText
