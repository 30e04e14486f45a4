// One number for the state of a level in play: every object's kind, box and
// points (positions and last positions, so Verlet velocities too), every
// body's position, velocity, angle and spin, every figure's damage and life,
// the kills and the level clock. Two runs that print the same hash played the
// same game; the runner prints it so a report says which game it was.
// Main thread, between frames.
#pragma once

#include <cstdint>

class PlaySession_c;

uint64_t world_state_hash(const PlaySession_c& session);
