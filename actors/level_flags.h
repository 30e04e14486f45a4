// The level's objective flags as the actors see them through the world
// context: the level file's header sets them, the guards and the hero read
// them. Plain constants, any thread.
#pragma once

#include <cstdint>

// Objective flags, one bit per header key.
inline constexpr uint32_t LEVEL_FLAG_DEMO = 1;           // "D:": every figure starts limp
inline constexpr uint32_t LEVEL_FLAG_SURVIVE = 2;        // "S:n": live through n seconds
inline constexpr uint32_t LEVEL_FLAG_CHASE = 4;          // "C:n": reach the exit within n seconds
inline constexpr uint32_t LEVEL_FLAG_PASSIVE_GUARDS = 8; // "N:": guards never act
