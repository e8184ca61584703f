#pragma once
// A parade of the three built-in figures on the X11 layer's platform, not listening, its
// shared state held for its whole life: for the tests and timings that draw real frames.

#include "body/random.h"
#include "performance/parade.h"
#include "x11/x11_platform.h"

namespace quill::test {

inline ProgramOptions BuiltinFiguresOnly() {
  ProgramOptions options;
  options.listen = false;
  options.figures = "/nonexistent";  // no folder holds figures: the built-in ones
  return options;
}

struct BuiltinParade {
  BuiltinParade(Clock& clock, unsigned seed) : platform(BuiltinFiguresOnly()), parade(clock) {
    parade.figures = &platform.Services();
    parade.setup = &platform;
    AcquireShared(parade);
    parade.random.Seed(seed);
  }
  ~BuiltinParade() { ReleaseShared(parade); }
  BuiltinParade(const BuiltinParade&) = delete;
  BuiltinParade& operator=(const BuiltinParade&) = delete;

  X11Platform platform;
  Parade parade;
};

}  // namespace quill::test
