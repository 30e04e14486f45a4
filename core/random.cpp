#include "core/random.h"

namespace {
// Linear congruential generator with the classic constants; the high bits of
// the state are the better ones, so the 15-bit result comes from bits 16-30.
uint32_t advance(uint32_t s) {
    return s * 1103515245u + 12345u;
}

SharedRandom game_source;
// Written at a level's start on the main thread and read by room builds on
// the job thread, which the room request orders after it; relaxed is enough
// for a word that is never torn.
std::atomic<uint32_t> game_seed_value{1};
thread_local OwnRandom* scoped_source = nullptr;
thread_local PrivateGameRandom* private_game = nullptr;
thread_local bool seed_scoped = false;
thread_local uint32_t scoped_seed = 0;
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

int32_t OwnRandom::next() {
    state = advance(state);
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

RandomScope::RandomScope(OwnRandom& source) : previous(scoped_source) {
    scoped_source = &source;
}

RandomScope::~RandomScope() {
    scoped_source = previous;
}

PrivateGameRandom::PrivateGameRandom() : previous(private_game) {
    private_game = this;
}

PrivateGameRandom::~PrivateGameRandom() {
    private_game = previous;
}

GameSeedScope::GameSeedScope(uint32_t seed) : had_previous(seed_scoped), previous(scoped_seed) {
    seed_scoped = true;
    scoped_seed = seed;
}

GameSeedScope::~GameSeedScope() {
    seed_scoped = had_previous;
    scoped_seed = previous;
}

uint32_t mix_seed(uint32_t seed, uint32_t a, uint32_t b) {
    // splitmix64's finaliser: neighbouring rooms and siblings get unrelated streams.
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^
                 (static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(b) << 7);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z) ^ static_cast<uint32_t>(z >> 32);
}

void game_srand(uint32_t seed) {
    if (private_game != nullptr) {
        private_game->source.seed(seed);
        private_game->seed = seed;
        return;
    }
    game_source.seed(seed);
    game_seed_value.store(seed, std::memory_order_relaxed);
}

uint32_t game_seed() {
    if (seed_scoped)
        return scoped_seed;
    if (private_game != nullptr)
        return private_game->seed;
    return game_seed_value.load(std::memory_order_relaxed);
}

int32_t game_rand() {
    if (scoped_source != nullptr)
        return scoped_source->next();
    if (private_game != nullptr)
        return private_game->source.next();
    return game_source.next();
}

void texture_srand(uint32_t seed) {
    texture_source.seed(seed);
}

int32_t texture_rand() {
    return texture_source.next();
}
