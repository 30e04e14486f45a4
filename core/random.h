// The game's one source of random numbers: integers 0 ... 32767, as the
// formulas of the game expect (glibc's rand() reaches 2^31 - 1, which would
// overflow products such as rand() * 100). Safe to call from any thread: the
// state is one atomic word advanced with a compare-and-swap loop.
#pragma once

#include <cstdint>

constexpr int32_t GAME_RAND_MAX = 32767;

// Seeds the generator (the game seeds it from the tick count at start-up).
void game_srand(uint32_t seed);

// Next value in 0 ... 32767.
int32_t game_rand();

// (game_rand() * 100) / 32767 in integer division: an integer 0 ... 100.
inline int32_t game_rand100() {
    return (game_rand() * 100) / GAME_RAND_MAX;
}
