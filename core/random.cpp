#include "core/random.h"

#include <atomic>

namespace {
// Linear congruential generator with the classic constants; the high bits of
// the state are the better ones, so the 15-bit result comes from bits 16-30.
std::atomic<uint32_t> random_state{1};

uint32_t advance(uint32_t s) {
    return s * 1103515245u + 12345u;
}
} // namespace

void game_srand(uint32_t seed) {
    random_state.store(seed, std::memory_order_relaxed);
}

int32_t game_rand() {
    // Relaxed is enough: callers need each value drawn once, not any ordering
    // with other memory; the CAS makes every draw see a distinct state.
    uint32_t old_state = random_state.load(std::memory_order_relaxed);
    uint32_t new_state = advance(old_state);
    while (!random_state.compare_exchange_weak(old_state, new_state, std::memory_order_relaxed))
        new_state = advance(old_state);
    return static_cast<int32_t>((new_state >> 16) & 0x7FFF);
}
