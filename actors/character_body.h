// A figure's body: its 18 round parts on the character's point masses, the
// six chains they are drawn and linked in, the impulses waiting to act on
// them, the hat, the colours, the height it stands (shrinking with damage),
// the way it faces, and its contact with the ground this step. It owns the
// Verlet step of the points and links (which the character keeps, as every
// object does) and the spring that stands the figure up.
//
// A plain part: its character's code reads and writes it directly, other
// folders only read it through the character's accessors. Written by the
// room's task (update), pair tasks (contact, impulses) and the main thread
// between phases (begin_step, blasts), never two of them at once.
#pragma once

#include <cstdint>

#include "actors/body_part.h"
#include "actors/point_mass.h"

constexpr int32_t CHARACTER_PART_COUNT = 18;
constexpr int32_t CHARACTER_LINK_COUNT = 25;
constexpr int32_t CHARACTER_LIMB_COUNT = 6;

// The part order is fixed; within a chain the first part is nearest the body.
constexpr int32_t PART_HEAD = 0; // head chain 0-2
constexpr int32_t PART_NECK = 1;
constexpr int32_t PART_FAR_SHOULDER = 3; // far arm 3-5
constexpr int32_t PART_FAR_HAND = 5;
constexpr int32_t PART_FAR_HIP = 6; // far leg 6-8
constexpr int32_t PART_FAR_FOOT = 8;
constexpr int32_t PART_TORSO_TOP = 9; // torso 9-11
constexpr int32_t PART_TORSO_MIDDLE = 10;
constexpr int32_t PART_TORSO_BOTTOM = 11;
constexpr int32_t PART_NEAR_SHOULDER = 12; // near arm 12-14
constexpr int32_t PART_NEAR_HAND = 14;
constexpr int32_t PART_NEAR_HIP = 15; // near leg 15-17
constexpr int32_t PART_NEAR_FOOT = 17;

// Chains are drawn in this order, so the near limbs cover the body and the
// far limbs lie under it.
constexpr int32_t LIMB_FAR_ARM = 0;
constexpr int32_t LIMB_FAR_LEG = 1;
constexpr int32_t LIMB_TORSO = 2;
constexpr int32_t LIMB_HEAD = 3;
constexpr int32_t LIMB_NEAR_LEG = 4;
constexpr int32_t LIMB_NEAR_ARM = 5;

constexpr int32_t TEXTURE_PART = 12;
constexpr int32_t TEXTURE_HEAD = 14;
constexpr int32_t TEXTURE_LIMB = 16;
constexpr int32_t TEXTURE_HAT_BAND = 30;
constexpr int32_t TEXTURE_HERO_HAT = 31;
constexpr int32_t TEXTURE_GUARD_HAT = 32;
constexpr int32_t TEXTURE_STUN_STARS = 38;

// A drawn limb segment between two parts of a chain.
struct LimbSegment {
    int32_t first = 0;
    int32_t second = 0;
    int32_t texture = TEXTURE_LIMB;
};

// One chain of three parts (an arm, a leg, the torso or the head and neck)
// and the two segments between them.
struct LimbChain {
    int32_t parts[3] = {0, 0, 0};
    int32_t part_count = 0;
    LimbSegment segments[2];
    int32_t segment_count = 0;
    bool draw_segments = true; // the head chain's are not drawn
};

struct CharacterBody {
    // The figure stands with its feet at (x, y), `size` high as built, on
    // `points` (CHARACTER_PART_COUNT of them, the character's own).
    void build(PointMass* points, float x, float y, float size);
    // The links' rest lengths and the height at `scale` of the built figure.
    void resize(float scale, Link* links, int32_t link_count);
    // Adds v to the part's pending impulse; out-of-range parts are ignored.
    void add_impulse(int32_t part, const Vec3& v);
    // Lets the pending impulses act on the points: half of each now, half
    // kept for the next steps.
    void push_impulses(PointMass* points);
    // The links solved around one integration of every point.
    static void verlet_step(PointMass* points, int32_t point_count, const Link* links,
                            int32_t link_count, float dt);
    // While standing, the head is lifted toward its standing level above
    // `bottom` (the bottom of last step's box), and the propeller spins.
    void lift_head(PointMass& head, float bottom);
    // The head sprite turns with the neck.
    void turn_head(const PointMass* points);
    void spin_up_propeller();
    void turn_propeller(float dt);
    // Before the pairs: the ground contact is found anew; a figure that did
    // not stand moves its foot marker to just under its hip.
    void clear_ground(const PointMass* points, bool limp);
    // Something with its top at `top` lies between the head and the feet.
    void stand_on(float top);
    void start_dive();
    void tick_dive(float dt);

    BodyPart parts[CHARACTER_PART_COUNT];
    Vec3 impulses[CHARACTER_PART_COUNT]; // pending velocity changes
    LimbChain limbs[CHARACTER_LIMB_COUNT];
    Hat hat; // worn by the head part

    uint32_t colour = 0; // main colour
    uint32_t shade = 0;  // the far limbs' colour, 90 % of the main
    float height = 0.0f; // head point down to the standing foot level, now
    float full_height = 0.0f;
    float facing = 1.0f;     // -1 after a move to the left, +1 after one to the right
    float diving = 0.0f;     // time left of the last move_down: a dive, not a fall
    float ground_top = 0.0f; // the highest top edge found under the head this step
    bool on_ground = false;  // a body lies between the head and the standing foot level
    bool shows_stun = true;  // the stars circle a stunned head
    Vec3 foot_target;        // debug markers
    Vec3 previous_foot_target;
};
