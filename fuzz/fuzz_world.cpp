/*
 * Copies a character's snapshot into the fuzz world, so guards see that hero.
 */
#include "fuzz/fuzz_world.h"

#include "actors/character.h"

void FuzzWorld_c::take_snapshot(const Character_c* hero) {
    // With no hero, a default snapshot replaces the last step's, so none carries over.
    snapshot = hero != nullptr ? hero->snapshot() : HeroSnapshot{};
}
