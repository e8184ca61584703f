#include "handle_census.h"

namespace quill::test {

HandleCensus TakeHandleCensus() {
  HandleCensus census;
  // Drawing objects are numbered 1, 2, 3...; window and menu handles 0x20, 0x22, 0x24...
  // (an odd value names the entry below it again, so those are skipped).
  for (UINT_PTR value = 1; value <= 0xFFFF; ++value)
    if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++census.gdiObjects;
  for (UINT_PTR value = 0x20; value <= 0xFFFF; value += 2) {
    const auto window = reinterpret_cast<HWND>(value);
    if (::IsWindow(window) && ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
      ++census.windows;
    if (::IsMenu(reinterpret_cast<HMENU>(value))) ++census.menus;
  }
  return census;
}

}  // namespace quill::test
