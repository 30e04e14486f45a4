#include "core/slot_pool.h"

#include <algorithm>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace {
// What the global operator new guarantees, so chunks need no aligned form
// and every slot in them is as aligned as a heap block.
constexpr std::size_t SLOT_ALIGNMENT = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// The header in front of a chunk's slots keeps them aligned.
constexpr std::size_t CHUNK_HEADER = SLOT_ALIGNMENT;
// A pool that runs dry with nothing reserved takes at least this many.
constexpr std::size_t SMALLEST_CHUNK = 16;

std::size_t rounded(std::size_t size) {
    size = std::max(size, sizeof(void*));
    return (size + SLOT_ALIGNMENT - 1) / SLOT_ALIGNMENT * SLOT_ALIGNMENT;
}
} // namespace

SlotPool_c::SlotPool_c(std::size_t slot_size) : size(rounded(slot_size)) {}

SlotPool_c::~SlotPool_c() {
    while (chunks != nullptr) {
        Chunk* next = chunks->next;
        ASAN_UNPOISON_MEMORY_REGION(chunks, chunks->bytes);
        ::operator delete(static_cast<void*>(chunks));
        chunks = next;
    }
}

void SlotPool_c::reserve(std::size_t count) {
    std::lock_guard<std::mutex> held(lock);
    if (count > slots)
        add_chunk(count - slots);
}

void SlotPool_c::keep_free(std::size_t count) {
    std::lock_guard<std::mutex> held(lock);
    const std::size_t free = slots - taken;
    if (free < count)
        add_chunk(std::max(count - free, slots));
}

void* SlotPool_c::take() {
    std::lock_guard<std::mutex> held(lock);
    if (free_slots == nullptr)
        add_chunk(std::max(slots, SMALLEST_CHUNK));
    FreeSlot* slot = free_slots;
    ASAN_UNPOISON_MEMORY_REGION(slot, size);
    free_slots = slot->next;
    ++taken;
    most_taken = std::max(most_taken, taken);
    return slot;
}

void SlotPool_c::give(void* slot) {
    if (slot == nullptr)
        return;
    std::lock_guard<std::mutex> held(lock);
    auto* free_slot = static_cast<FreeSlot*>(slot);
    free_slot->next = free_slots;
    free_slots = free_slot;
    --taken;
    ASAN_POISON_MEMORY_REGION(slot, size);
}

std::size_t SlotPool_c::capacity() const {
    std::lock_guard<std::mutex> held(lock);
    return slots;
}

std::size_t SlotPool_c::in_use() const {
    std::lock_guard<std::mutex> held(lock);
    return taken;
}

std::size_t SlotPool_c::most_in_use() const {
    std::lock_guard<std::mutex> held(lock);
    return most_taken;
}

// The new slots go on the free list in address order, so a fresh pool hands
// them out front to back.
void SlotPool_c::add_chunk(std::size_t count) {
    static_assert(sizeof(Chunk) <= CHUNK_HEADER, "the header keeps the slots aligned");
    const std::size_t chunk_bytes = CHUNK_HEADER + count * size;
    auto* bytes = static_cast<unsigned char*>(::operator new(chunk_bytes));
    auto* chunk = reinterpret_cast<Chunk*>(bytes);
    chunk->next = chunks;
    chunk->bytes = chunk_bytes;
    chunks = chunk;
    unsigned char* first = bytes + CHUNK_HEADER;
    for (std::size_t i = count; i-- > 0;) {
        auto* slot = reinterpret_cast<FreeSlot*>(first + i * size);
        slot->next = free_slots;
        free_slots = slot;
        ASAN_POISON_MEMORY_REGION(slot, size);
    }
    slots += count;
}
