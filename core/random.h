// The game's sources of random numbers: integers 0 ... 32767, as the
// formulas of the game expect (glibc's rand() reaches 2^31 - 1, which would
// overflow products such as rand() * 100). Safe to call from any thread: each
// source's state is one atomic word advanced with a compare-and-swap loop.
//
// The game draws from one source, the generated textures from another
// (texture_rand), so that making textures on the job thread never changes
// the numbers a game draws: a recorded game plays the same with textures or
// without.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int32_t GAME_RAND_MAX = 32767;

// A linear congruential generator shared between threads.
class SharedRandom {
  public:
    void seed(uint32_t seed);
    // Next value in 0 ... 32767.
    int32_t next();

  private:
    // Relaxed is enough: callers need each value drawn once, not any ordering
    // with other memory; the CAS makes every draw see a distinct state.
    std::atomic<uint32_t> state{1};
};

// Seeds the game's generator (the game seeds it from the tick count at start-up).
void game_srand(uint32_t seed);

// Next value in 0 ... 32767.
int32_t game_rand();

// (game_rand() * 100) / 32767 in integer division: an integer 0 ... 100.
inline int32_t game_rand100() {
    return (game_rand() * 100) / GAME_RAND_MAX;
}

// The textures' own generator, as game_srand and game_rand.
void texture_srand(uint32_t seed);
int32_t texture_rand();
