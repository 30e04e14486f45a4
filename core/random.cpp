#include "core/random.h"

namespace {
// Linear congruential generator with the classic constants; the high bits of
// the state are the better ones, so the 15-bit result comes from bits 16-30.
uint32_t advance(uint32_t s) {
    return s * 1103515245u + 12345u;
}

SharedRandom game_source;
SharedRandom texture_source;
} // namespace

void SharedRandom::seed(uint32_t seed) {
    state.store(seed, std::memory_order_relaxed);
}

int32_t SharedRandom::next() {
    uint32_t old_state = state.load(std::memory_order_relaxed);
    uint32_t new_state = advance(old_state);
    while (!state.compare_exchange_weak(old_state, new_state, std::memory_order_relaxed))
        new_state = advance(old_state);
    return static_cast<int32_t>((new_state >> 16) & 0x7FFF);
}

void game_srand(uint32_t seed) {
    game_source.seed(seed);
}

int32_t game_rand() {
    return game_source.next();
}

void texture_srand(uint32_t seed) {
    texture_source.seed(seed);
}

int32_t texture_rand() {
    return texture_source.next();
}
