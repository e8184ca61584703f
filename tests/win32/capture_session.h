#pragma once
// The recording cases run inside capture-with-private-pulse, which sets QUILL_CAPTURE_PULSE to
// "tone" (a private server whose default source hears a 2584 Hz tone) or "none" (no server at
// all); elsewhere they are skipped.

#include <cstdlib>
#include <cstring>

namespace quill::test {

inline bool PulseSessionIs(const char* kind) {
  const char* session = std::getenv("QUILL_CAPTURE_PULSE");
  return session && std::strcmp(session, kind) == 0;
}

}  // namespace quill::test
