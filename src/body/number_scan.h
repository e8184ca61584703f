#pragma once
// Numbers of the figure texts, read with scanf formats such as "(%lg,%lg)(%lg)".

#include <initializer_list>
#include <variant>

namespace quill {

// Where one conversion goes: %i fills an int, %lg a double.
using ScanTarget = std::variant<int*, double*>;

// Reads text (NUL-terminated) with a format made of literal characters (no white space) and %i /
// %lg conversions, as glibc's sscanf does, and returns how many conversions were stored (0 when
// none, never EOF). A target is written only when its conversion succeeds; doubles are correctly
// rounded. An integer that does not fit an int counts as unreadable: C libraries disagree on what
// they store for it. The same on every platform, whatever its C library reads.
int ScanFormat(const char* text, const char* format, std::initializer_list<ScanTarget> targets);
// Whether text starts with an integer that %i reads but that does not fit an int: a count
// such as 2147483648 is refused rather than taken as unreadable.
bool IntOverflows(const char* text);

}  // namespace quill
