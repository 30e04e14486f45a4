// The memory that play makes things from in the middle of a step: slot pools
// (core/slot_pool.h) in size classes, as one std::pmr::memory_resource, so
// that a class's own operator new (core/pooled_object.h) and a container of
// an effect (a std::pmr::vector) draw from the same place. A request is
// served by the smallest class that holds it; the classes go 32, 48, 64, 96
// ... 48 KiB, 64 KiB, so no more than a third of a slot is ever wasted.
// Larger or over-aligned requests go to the heap.
//
// The game reserves what a fight needs when a level starts and tops it up
// between steps (actors/fight_memory.h). Memory handed back stays in its
// class for the next request of that size, so the pools only grow.
//
// Threads: any; each class has its own lock, so sparks made on one worker
// do not wait for a rock thrown on another.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

#include "core/slot_pool.h"

// How many things of one size a caller wants kept ready.
struct SlotNeed {
    std::size_t bytes = 0;
    std::size_t count = 0;
};

class PooledMemory_c final : public std::pmr::memory_resource {
  public:
    static constexpr std::size_t CLASS_COUNT = 23;
    static constexpr std::size_t LARGEST_SLOT = 64 * 1024;

    PooledMemory_c();
    ~PooledMemory_c() override;

    // Every class holds at least the slots that the needs falling in it ask
    // for together. Any thread; the game calls it between steps.
    void reserve(const std::vector<SlotNeed>& needs);
    // Every class keeps at least the free slots that the needs falling in
    // it ask for together (SlotPool_c::keep_free). Any thread; between steps.
    void keep_free(const std::vector<SlotNeed>& needs);
    // The pool that serves requests of `bytes`, or null beyond the largest slot.
    const SlotPool_c* pool_for(std::size_t bytes) const;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    // The class of `bytes`, or CLASS_COUNT beyond the largest slot.
    static std::size_t class_of(std::size_t bytes);
    // The needs summed by class.
    static std::array<std::size_t, CLASS_COUNT> by_class(const std::vector<SlotNeed>& needs);

    std::array<std::unique_ptr<SlotPool_c>, CLASS_COUNT> pools;
};

// The process-wide pools. Made on first use and never destroyed, so an
// object that outlives main (a room still on the job thread at exit) can
// still go back.
PooledMemory_c& pooled_memory();
