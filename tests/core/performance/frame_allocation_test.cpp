// Frames in the steady state allocate nothing: every allocation of this program is counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "parade_fixture.h"
#include "performance/stage.h"

// The sanitizers bring their own allocator, which must not be replaced.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILL_OWN_ALLOCATOR 1
#endif

namespace {
long gAllocations = 0;
}

#ifndef QUILL_OWN_ALLOCATOR
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace quill::test {
namespace {

TEST_F(ParadeTest, SteadyFramesOfThreeViewsAllocateNothing) {
#ifdef QUILL_OWN_ALLOCATOR
  GTEST_SKIP() << "allocations are not counted under the sanitizers";
#endif
  // One figure, so it is never unloaded and read again; short names copy in place.
  UseBuiltinCatalogue(1, true);
  BuildLanes(parade.stage, {{0, 0, 1024, 768}, {1024, 0, 2048, 768}, {-1024, 0, 0, 768}});
  for (int i = 0; i < 3; ++i) AddNullView(1024, 768);
  Run(300, 21.5);  // lanes, queues and walk stacks reach their size
  const long before = gAllocations;
  Run(600, 21.5);  // entries, moves and solos included
  EXPECT_EQ(gAllocations - before, 0);
  for (const auto& target : targets)
    EXPECT_EQ(static_cast<NullFrameTarget&>(*target).surface.LiveObjects(), 0);
}

}  // namespace
}  // namespace quill::test
