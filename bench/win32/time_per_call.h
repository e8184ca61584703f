#pragma once
// The timing loop of the Windows timings: QueryPerformanceCounter around batches of calls,
// with GDI's queue flushed so that what was drawn is counted.

#include "win32/windows_api.h"

#include <functional>

namespace quill {

inline double QpcSeconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds per call: a few calls to warm up, then as many as fit in about two seconds.
inline double TimePerCall(const std::function<void()>& call) {
  for (int i = 0; i < 5; ++i) call();
  ::GdiFlush();
  LARGE_INTEGER frequency, start, now;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  int calls = 0;
  do {
    for (int i = 0; i < 10; ++i) call();
    ::GdiFlush();
    calls += 10;
    ::QueryPerformanceCounter(&now);
  } while (QpcSeconds(start, now, frequency) < 2.0);
  return 1000.0 * QpcSeconds(start, now, frequency) / calls;
}

}  // namespace quill
