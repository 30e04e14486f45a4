// The game's sources of random numbers: integers 0 ... 32767, as the
// formulas of the game expect (glibc's rand() reaches 2^31 - 1, which would
// overflow products such as rand() * 100). Safe to call from any thread: each
// source's state is one atomic word advanced with a compare-and-swap loop.
//
// The game draws from one source, the generated textures from another
// (texture_rand), so that making textures on the job thread never changes
// the numbers a game draws: a recorded game plays the same with textures or
// without.
//
// Threaded play stays reproducible because nothing in a worker task draws
// from the shared source: each object owns an OwnRandom, and the task that
// runs the object opens a RandomScope over it, which redirects game_rand() on
// that thread. Room builds on the job thread do the same with a source seeded
// from the game seed and the room. Draws then depend on what draws, never on
// which thread got there first.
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

// A generator owned by one drawer (an object, a room being built): plain
// state, one thread at a time, the same sequence as the shared source.
class OwnRandom {
  public:
    explicit OwnRandom(uint32_t seed = 1) : state(seed) {}
    void seed(uint32_t seed) { state = seed; }
    // Next value in 0 ... 32767.
    int32_t next();

  private:
    uint32_t state;
};

// While it lives, game_rand() on this thread draws from `source`; scopes nest.
class RandomScope {
  public:
    explicit RandomScope(OwnRandom& source);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

  private:
    OwnRandom* previous;
};

// A second game on this thread (a best run played again beside the player's
// game, for its ghost): while it lives, game_srand, game_seed and the
// unscoped game_rand on this thread use its own generator and seed, so the
// two games never draw from or reseed each other. Scopes nest.
class PrivateGameRandom {
  public:
    PrivateGameRandom();
    ~PrivateGameRandom();
    PrivateGameRandom(const PrivateGameRandom&) = delete;
    PrivateGameRandom& operator=(const PrivateGameRandom&) = delete;

  private:
    friend void game_srand(uint32_t seed);
    friend uint32_t game_seed();
    friend int32_t game_rand();
    OwnRandom source;
    uint32_t seed = 1;
    PrivateGameRandom* previous;
};

// While it lives, game_seed() on this thread answers `seed`: a room build on
// the job thread takes the seed its level started with, whichever game
// asked for it.
class GameSeedScope {
  public:
    explicit GameSeedScope(uint32_t seed);
    ~GameSeedScope();
    GameSeedScope(const GameSeedScope&) = delete;
    GameSeedScope& operator=(const GameSeedScope&) = delete;

  private:
    bool had_previous;
    uint32_t previous;
};

// A well-mixed 32-bit seed from a game seed and two numbers that tell the
// drawers apart (a room's index, a draw of the creator's source).
uint32_t mix_seed(uint32_t seed, uint32_t a, uint32_t b);

// Seeds the game's generator (the game seeds it from the tick count at start-up).
void game_srand(uint32_t seed);
// The seed last given to game_srand (1 before any): the root of every
// room's and object's own source. Any thread.
uint32_t game_seed();

// Next value in 0 ... 32767: from the thread's RandomScope when one is open,
// from the shared source otherwise.
int32_t game_rand();

// (game_rand() * 100) / 32767 in integer division: an integer 0 ... 100.
inline int32_t game_rand100() {
    return (game_rand() * 100) / GAME_RAND_MAX;
}

// The textures' own generator, as game_srand and game_rand.
void texture_srand(uint32_t seed);
int32_t texture_rand();
