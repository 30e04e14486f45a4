// The slot pools that what a fight makes comes from: what is set aside is
// handed out without growing, slots come back to be used again, a dry pool
// grows instead of failing, and workers taking and giving at once never get
// one slot twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "core/pooled_memory.h"
#include "core/slot_pool.h"

TEST(SlotPool, ReservedSlotsAreHandedOutWithoutGrowingAndComeBack) {
    SlotPool_c pool(40);
    EXPECT_EQ(pool.slot_size(), 48u); // rounded up to the heap's alignment
    pool.reserve(8);
    std::set<void*> slots;
    for (int i = 0; i < 8; ++i) {
        void* slot = pool.take();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slot) % 16, 0u);
        std::memset(slot, 0xab, pool.slot_size()); // the whole slot is the caller's
        slots.insert(slot);
    }
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(pool.capacity(), 8u);
    EXPECT_EQ(pool.in_use(), 8u);

    // The last slot given back is the next one taken.
    void* back = *slots.begin();
    pool.give(back);
    EXPECT_EQ(pool.take(), back);
    for (void* slot : slots)
        pool.give(slot);
    EXPECT_EQ(pool.in_use(), 0u);
    EXPECT_EQ(pool.most_in_use(), 8u);
    EXPECT_EQ(pool.capacity(), 8u);
}

// A pool grows when it has to: taking from a dry pool, or keeping slots free
// between steps. It grows by what it lacks or by all it has, whichever is
// more, so a pool that fills up again and again grows seldom.
TEST(SlotPool, GrowsWhenDryOrShortOfFreeSlots) {
    struct Case {
        const char* name;
        size_t reserved;
        size_t taken;
        size_t keep_free; // 0: take one more instead
        size_t capacity;
    } cases[] = {
        {"a dry pool takes a chunk as big as itself", 32, 32, 0, 64},
        {"an empty pool takes a small chunk", 0, 0, 0, 16},
        {"enough free slots: no growth", 16, 8, 8, 16},
        {"short of free slots: doubles", 16, 12, 8, 32},
        {"short by more than it has: grows by that", 4, 4, 10, 14},
    };
    for (const Case& c : cases) {
        SlotPool_c pool(64);
        pool.reserve(c.reserved);
        std::vector<void*> slots;
        for (size_t i = 0; i < c.taken; ++i)
            slots.push_back(pool.take());
        if (c.keep_free > 0)
            pool.keep_free(c.keep_free);
        else
            slots.push_back(pool.take());
        EXPECT_EQ(pool.capacity(), c.capacity) << c.name;
        EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size()) << c.name;
        for (void* slot : slots)
            pool.give(slot);
    }
}

// Four threads take and give back at once, as room and pair tasks do; each
// writes its mark into the slots it holds and finds them untouched before
// giving them back.
TEST(SlotPool, ThreadsNeverShareASlot) {
    SlotPool_c pool(64);
    pool.reserve(64);
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 2000;
    constexpr int HELD = 12;
    std::vector<int> clashes(THREADS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&pool, &clashes, t] {
            void* held[HELD];
            for (int round = 0; round < ROUNDS; ++round) {
                for (void*& slot : held) {
                    slot = pool.take();
                    std::memset(slot, t + 1, 64);
                }
                for (void* slot : held) {
                    const auto* bytes = static_cast<const unsigned char*>(slot);
                    for (int i = 0; i < 64; ++i)
                        clashes[t] += bytes[i] != t + 1 ? 1 : 0;
                    pool.give(slot);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(clashes[t], 0) << "thread " << t;
    EXPECT_EQ(pool.in_use(), 0u);
    EXPECT_LE(pool.most_in_use(), static_cast<size_t>(THREADS * HELD));
}

// A request goes to the smallest class that holds it: classes grow by a half
// and a third in turn, and what is larger than 64 KiB is left to the heap.
TEST(PooledMemory, ARequestTakesTheSmallestClassThatHoldsIt) {
    struct Case {
        size_t bytes;
        size_t slot; // 0: the heap
    } cases[] = {{1, 32},      {32, 32},       {33, 48},       {200, 256}, {257, 384},
                 {1664, 2048}, {39808, 49152}, {65536, 65536}, {65537, 0}};
    PooledMemory_c memory;
    for (const Case& c : cases) {
        const SlotPool_c* pool = memory.pool_for(c.bytes);
        EXPECT_EQ(pool != nullptr ? pool->slot_size() : 0u, c.slot) << c.bytes << " bytes";
        void* p = memory.allocate(c.bytes);
        std::memset(p, 0, c.bytes);
        EXPECT_EQ(pool != nullptr ? pool->in_use() : 1u, 1u) << c.bytes << " bytes";
        memory.deallocate(p, c.bytes);
        EXPECT_EQ(pool != nullptr ? pool->in_use() : 0u, 0u) << c.bytes << " bytes";
    }
}

// Needs of different sizes that fall in one class are reserved together.
TEST(PooledMemory, NeedsInOneClassAddUp) {
    PooledMemory_c memory;
    memory.reserve({{280, 10}, {288, 5}, {1000, 3}});
    EXPECT_EQ(memory.pool_for(280)->capacity(), 15u);
    EXPECT_EQ(memory.pool_for(1000)->capacity(), 3u);
    memory.keep_free({{280, 20}});
    EXPECT_EQ(memory.pool_for(280)->capacity(), 30u);
}
