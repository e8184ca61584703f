#pragma once
// Counts the process's drawing objects and the thread's windows and menus by asking for every
// handle value whether it is a live object. GetGuiResources answers 0 under Wine, but Wine
// takes a handle's low 16 bits alone as naming its table entry, so every entry can be probed.

#include "win32/windows_api.h"

namespace quill::test {

struct HandleCensus {
  int gdiObjects = 0;  // every kind, stock objects and device contexts included
  int windows = 0;     // this thread's
  int menus = 0;

  bool operator==(const HandleCensus&) const = default;
};

HandleCensus TakeHandleCensus();

}  // namespace quill::test
