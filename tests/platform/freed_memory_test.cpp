#include "platform/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OWN_ALLOCATOR = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool OWN_ALLOCATOR = true;
#else
constexpr bool OWN_ALLOCATOR = false;
#endif
#else
constexpr bool OWN_ALLOCATOR = false;
#endif

} // namespace

// A frame's worth of blocks (as the rasteriser allocates them), written and
// freed: the memory stays at the heap's top for the next frame instead of
// going back to the system, so the next frame does not fault it in again.
TEST(FreedMemory, AFramesWorthOfFreedBlocksStaysInTheProcess) {
    if (OWN_ALLOCATOR)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    keep_freed_memory_for_reuse();
    constexpr size_t BLOCK = 64 * 1024;
    constexpr size_t BLOCKS = 128; // 8 MiB
    std::vector<void*> blocks;
    blocks.reserve(BLOCKS);
    for (size_t i = 0; i < BLOCKS; ++i) {
        void* block = std::malloc(BLOCK);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, BLOCK);
        blocks.push_back(block);
    }
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        std::free(*block);
    EXPECT_GE(mallinfo2().keepcost, BLOCK * BLOCKS / 2);
}
