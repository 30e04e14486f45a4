// One round part of a figure: a character's head, limb segments and hands and
// feet, and a particle of an effect. A part draws as a rotated sprite around
// its point mass and collides as a circle. It refers to storage its owner
// keeps (the point mass, the colour), so it never outlives the owner.
#pragma once

#include "actors/point_mass.h"

#include <cstdint>

// The propeller hat on a character's head.
struct Hat {
    float angle = 0.0f;              // propeller rotation, drives the animation frame
    float spin = 0.0f;               // propeller speed, 0..2
    float spin_up_step = 1.5757962f; // added to spin by each push
    bool shown = true;               // draw the hat itself
    bool stunned = false;            // draw the dizzy stars
    bool propeller = true;           // draw the propeller
    float phase = 0.0f;              // scroll of the stars texture
    int32_t texture = 31;            // 31 the hero's hat, 32 a guard's
};

enum BodyPartRole : int32_t {
    PART_ROLE_HEAD = 0,    // head and neck
    PART_ROLE_SEGMENT = 1, // a body segment
    PART_ROLE_END = 2,     // a hand or a foot: the end of an arm or leg
};

struct BodyPart {
    PointMass* point = nullptr;       // in the owner's point array
    float radius = 0.0f;              // sprite half-size and collision radius
    const uint32_t* colour = nullptr; // the owner's colour, its shade, or a constant white
    int32_t texture = 12;             // 14 head, 12 every other part
    float angle = 0.7878981f;         // sprite rotation; this value is upright
    float spin = 0.0f;                // angle change per update (particles)
    float texture_corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Hat* hat = nullptr; // only on a character's head
    float damage = 0.0f;
    int32_t role = PART_ROLE_SEGMENT;
};
