/*
 * Takes two readings of this process's memory, one from the system's counters and one by walking
 * the heap, for tests to compare before and after work.
 */
#include "process_memory.h"

#include <windows.h>

#include <malloc.h>
#include <psapi.h>

namespace quill::test {

std::size_t CommittedBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

std::size_t HeapBytesInUse() {
  _HEAPINFO info{};
  std::size_t used = 0;
  while (_heapwalk(&info) == _HEAPOK)
    if (info._useflag == _USEDENTRY) used += info._size;
  return used;
}

}  // namespace quill::test
