// A pool of fixed-size slots: memory for objects that are made and dropped
// in the middle of a step (a hit's sparks, a thrown rock), where a trip to
// the heap would cost an allocation and a lock inside the allocator at the
// busiest moment of a fight. The slots come in chunks, set aside ahead with
// `reserve`; a free slot holds the link to the next free one, so handing
// slots out and back costs no memory of its own.
//
// A pool that runs dry takes another chunk as big as all it has: the game
// never plays differently for want of memory, and the allocation test shows
// the step in which that happened. The game keeps that from happening by
// topping the pools up between steps (`keep_free`). Chunks are kept until
// the pool goes.
//
// Threads: any. One lock guards the free list and the counts; it is held for
// a few pointer moves, never while anything else is locked or run. Under
// AddressSanitizer the free slots are poisoned, so a use after `give` is
// still reported.
#pragma once

#include <cstddef>
#include <mutex>

class SlotPool_c {
  public:
    // Slots of `slot_size` bytes, rounded up to the heap's alignment (16).
    explicit SlotPool_c(std::size_t slot_size);
    // Frees every chunk: every slot must have come back.
    ~SlotPool_c();
    SlotPool_c(const SlotPool_c&) = delete;
    SlotPool_c& operator=(const SlotPool_c&) = delete;

    // At least `count` slots in all, free or taken. Any thread; called
    // between steps, so that a step finds them ready.
    void reserve(std::size_t count);
    // At least `count` slots free: a pool with fewer grows by what it lacks
    // or, when that is less, by all it has, so a pool that keeps filling up
    // grows seldom. Any thread; called between steps.
    void keep_free(std::size_t count);
    // A free slot (a new chunk first when none is left). Any thread.
    void* take();
    // A slot from `take` of this pool, free again. Any thread.
    void give(void* slot);

    std::size_t slot_size() const { return size; }
    // Any thread; a snapshot.
    std::size_t capacity() const;
    std::size_t in_use() const;
    // The most slots taken at once since the pool was made.
    std::size_t most_in_use() const;

  private:
    struct FreeSlot {
        FreeSlot* next;
    };
    // Chunks are linked through a header in front of their slots.
    struct Chunk {
        Chunk* next;
        std::size_t bytes;
    };

    void add_chunk(std::size_t count); // under `lock`

    const std::size_t size;
    mutable std::mutex lock;
    FreeSlot* free_slots = nullptr; // guarded by `lock`
    Chunk* chunks = nullptr;        // guarded by `lock`
    std::size_t slots = 0;          // guarded by `lock`
    std::size_t taken = 0;          // guarded by `lock`
    std::size_t most_taken = 0;     // guarded by `lock`
};
