// The memory a fight makes its objects from: thrown bodies, bombs, hit sparks
// and explosions are made in the middle of a step, on worker threads, and
// take pooled slots (core/pooled_memory.h) instead of the heap, so a step
// allocates nothing however hard the fight. The pools are filled when a
// level starts and topped up between steps; a step that still finds one dry
// takes more itself.
#pragma once

#include <cstddef>

// The most of each that a fight holds at once, measured with the play bot
// over five minutes of every kill level, with room to spare.
// Rocks, shurikens and bombs in the air or lying about: each room keeps 20
// of those thrown into it, and bodies that roll on into other rooms are
// kept too (up to 490 on level 19).
constexpr std::size_t FIGHT_THROWN_BODIES = 512;
constexpr std::size_t FIGHT_BOMBS = 64;
// Sparks live about 0.8 s (up to 110 at once on level 1).
constexpr std::size_t FIGHT_HIT_SPARKS = 256;
// An explosion's effects live about 0.9 s and take 400 KiB (2 at once).
constexpr std::size_t FIGHT_EXPLOSIONS = 4;
// Between steps every pool keeps this share of the counts above free: more
// than the steps of one frame make.
constexpr std::size_t FIGHT_SPARE_SHARE = 4;

// At least the counts above. Between steps (a level start); the pools only
// grow, so later levels find them ready.
void reserve_fight_memory();
// At least a quarter of the counts free, grown when a long fight fills the
// pools up (bodies pile up in the rooms). Between steps, every play update.
void keep_fight_memory_spare();
