/*
 * Keeps a per-thread origin and counter: SpawnOrigin swaps them in and restores the outer pair
 * when it ends, and next_spawn_key numbers items within the innermost origin.
 */
#include "tasks/spawn_order.h"

namespace {
thread_local uint64_t current_origin = 0;
thread_local uint32_t current_sequence = 0;
} // namespace

SpawnOrigin::SpawnOrigin(uint64_t origin)
    : previous_origin(current_origin), previous_sequence(current_sequence) {
    current_origin = origin;
    current_sequence = 0;
}

SpawnOrigin::~SpawnOrigin() {
    current_origin = previous_origin;
    current_sequence = previous_sequence;
}

SpawnKey next_spawn_key() {
    if (current_origin == 0)
        return SpawnKey{};
    return SpawnKey{current_origin, current_sequence++};
}
