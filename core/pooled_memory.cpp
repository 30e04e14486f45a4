/*
 * Implements the size-class memory resource. The constructor makes one slot pool per class, and
 * class_of finds the smallest class whose slot holds a request by scanning upward. Allocate and
 * deallocate route each request by that class, sending over-aligned or oversized ones to the
 * global operator new and delete. Deallocation recomputes the route from size and alignment, so
 * callers must pass the same values they allocated with.
 */
#include "core/pooled_memory.h"

#include <new>

namespace {
// Class i holds 32 x 2^(i/2) bytes for even i and 48 x 2^(i/2) for odd i:
// every size a multiple of the slots' alignment.
constexpr std::size_t class_size(std::size_t i) {
    // For example, i = 3 gives 48 << 1 = 96, and i = 22 gives 32 << 11 = 65536.
    return (i % 2 == 0 ? 32u : 48u) << (i / 2);
}
static_assert(class_size(PooledMemory_c::CLASS_COUNT - 1) == PooledMemory_c::LARGEST_SLOT);

// What the pools' slots are aligned to (core/slot_pool.h); more goes to the heap.
constexpr std::size_t POOL_ALIGNMENT = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
} // namespace

PooledMemory_c::PooledMemory_c() {
    for (std::size_t i = 0; i < CLASS_COUNT; ++i)
        pools[i] = std::make_unique<SlotPool_c>(class_size(i));
}

PooledMemory_c::~PooledMemory_c() = default;

std::size_t PooledMemory_c::class_of(std::size_t bytes) {
    std::size_t i = 0;
    // Example: 100 bytes passes 96 and stops at class 4 (128). Zero bytes stays in class 0.
    while (i < CLASS_COUNT && class_size(i) < bytes)
        ++i;
    return i;
}

std::array<std::size_t, PooledMemory_c::CLASS_COUNT>
PooledMemory_c::by_class(const std::vector<SlotNeed>& needs) {
    std::array<std::size_t, CLASS_COUNT> wanted{};
    for (const SlotNeed& need : needs) {
        const std::size_t i = class_of(need.bytes);
        // Needs beyond the largest slot are dropped, since those requests never reach a pool.
        if (i < CLASS_COUNT)
            wanted[i] += need.count;
    }
    return wanted;
}

void PooledMemory_c::reserve(const std::vector<SlotNeed>& needs) {
    const auto wanted = by_class(needs);
    for (std::size_t i = 0; i < CLASS_COUNT; ++i)
        if (wanted[i] > 0)
            pools[i]->reserve(wanted[i]);
}

void PooledMemory_c::keep_free(const std::vector<SlotNeed>& needs) {
    const auto wanted = by_class(needs);
    for (std::size_t i = 0; i < CLASS_COUNT; ++i)
        if (wanted[i] > 0)
            pools[i]->keep_free(wanted[i]);
}

const SlotPool_c* PooledMemory_c::pool_for(std::size_t bytes) const {
    const std::size_t i = class_of(bytes);
    return i < CLASS_COUNT ? pools[i].get() : nullptr;
}

void* PooledMemory_c::do_allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t i = class_of(bytes);
    // Alignment is tested before size, and do_deallocate tests in the same order, so a block
    // returns the way it came.
    if (alignment > POOL_ALIGNMENT)
        return ::operator new(bytes, std::align_val_t(alignment));
    if (i == CLASS_COUNT)
        return ::operator new(bytes);
    return pools[i]->take();
}

void PooledMemory_c::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
    const std::size_t i = class_of(bytes);
    // The unsized forms: clang builds without sized deallocation unless told.
    if (alignment > POOL_ALIGNMENT)
        ::operator delete(p, std::align_val_t(alignment));
    else if (i == CLASS_COUNT)
        ::operator delete(p);
    else
        pools[i]->give(p);
}

PooledMemory_c& pooled_memory() {
    // A function-local static is initialised once, even when first calls race.
    static PooledMemory_c* const memory = new PooledMemory_c();
    return *memory;
}
