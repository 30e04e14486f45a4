// The numbers that decide how a figure plays: how hard it is to hurt and to
// kill, how long a blow or a relax keeps it down, how fast it heals and
// shrinks, how it is steered, and the weapons its arm throws. They live
// together so a change of feel is made in one place; the parts of a figure
// (actors/character_*.h, actors/throwing_arm.h, actors/guard_mind.h) read
// them and keep no numbers of their own that a player would notice.
#pragma once

#include <cstdint>

// --- health and stun ---
constexpr float GUARD_DEATH_THRESHOLD = 50.0f;
constexpr float HERO_DEATH_THRESHOLD = 100.0f;
constexpr float STUN_TIME = 3.0f;
// The hero is knocked down for less than a guard and stands up to a longer
// grace, in which hits push him but neither stun nor hurt him, and guards
// hold their fire: one rock must not lead to the next before the player can
// act (docs/combat.md has the measurements).
constexpr float HERO_STUN_TIME = 1.5f;
constexpr float RELAX_TIME = 0.5f;
// After going limp on purpose the hero must stay up this long before he can
// again: a limp figure takes no hits and guards hold their fire at it, so a
// relax held or tapped without pause would sit out any survive level.
constexpr float RELAX_REST = 2.0f;
constexpr float HERO_INVULNERABLE_TIME = 2.0f;
// The hero's head meeting ground hurts only as a landing from a fall of this
// many of his heights (a fall of three cells does, of two does not), and not
// while he dives on purpose (S held within the last quarter second); walls
// and ceilings he is steered or run into never hurt him.
constexpr float HERO_FALL_HURT_HEIGHTS = 2.5f;
constexpr float HERO_DIVE_TIME = 0.25f;
constexpr float HIT_DAMAGE = 30.0f;
constexpr float HEAL_RATE = 3.0f; // damage per second, one part at a time
constexpr float HEALTHY_SCALE_MIN = 0.7f;

// --- blows between figures (per height of the figure struck) ---
constexpr float BLOW_STRONG = 30.0f;
constexpr float BLOW_WEAK = 6.0f;

// --- steering: shares of the figure's height per control step ---
constexpr float SLOW_SIDEWAYS = 0.0166f;
constexpr float FAST_SIDEWAYS = 0.05f;
constexpr float SLOW_UP = -0.03f;
constexpr float FAST_UP = -0.1f;
constexpr float HANDS_RAISE = 0.002f;
constexpr float PROPELLER_SPIN_MAX = 2.0f;
constexpr float PROPELLER_SPIN_DECAY = 0.96f;

// --- guards ---
constexpr float GUARD_WALK_SPEED = 0.001f;
constexpr float GUARD_CHASE_SPEED = 0.05f;
constexpr float GUARD_CHASE_SINK = 0.05f;
constexpr float GUARD_AIM_HEIGHTS = 5.0f; // how far ahead of the shoulder a guard aims

// --- the throwing arm and its weapons ---
constexpr int32_t WEAPON_ROCK = 0;
constexpr int32_t WEAPON_SHURIKEN = 1;
constexpr int32_t WEAPON_BOMB = 2;
constexpr int32_t WEAPON_COUNT = 3;
constexpr int32_t WEAPON_ICONS[WEAPON_COUNT] = {25, 27, 29}; // HUD cursors
constexpr float THROW_TIME = 0.5f;                           // wind-up and swing of one throw
constexpr float AIM_HOLD_TIME = 1.0f;     // the arm keeps reaching this long after an aim
constexpr float ARM_PULL = 5.0f;          // share of the gap the hand closes per second
constexpr float THROWN_SIZE_SHARE = 0.1f; // of the thrower's height

// --- what a hit sounds like ---
constexpr int32_t SOUND_IMPACT = 0;
constexpr int32_t SOUND_HIT = 3;
constexpr float SOUND_THRESHOLD = 0.05f;
constexpr float SOUND_STRENGTH = 0.1f;
