#pragma once
// What a leak test under Wine can measure of the process's memory.

#include <cstddef>

namespace quill::test {

// The committed page-file bytes, which move with the heap (Wine leaves PrivateUsage at 0).
std::size_t CommittedBytes();
// The bytes in use on the C runtime's heap, block by block.
std::size_t HeapBytesInUse();

}  // namespace quill::test
