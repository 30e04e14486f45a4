// Characters: the hero, the guards and the big red guards are one class, a
// stick figure of 18 round parts on 18 point masses held by 25 links. The
// figure is simulated, not animated: the controls and the guards' behaviour
// push the head point, hits push the parts, gravity and the links do the rest,
// and a spring lifts the head while the figure stands on something. Damage
// shrinks the figure down to 70 % of its height as it nears the death
// threshold.
//
// Data flow: the game calls the control operations on the hero once per step
// (move_*, relax, aim_at, next_weapon); the room's task calls `update`, which
// runs the arm and throw and the guards' behaviour; the main thread calls
// `begin_step` before the pairs; pair tasks call `interact` with bodies, the
// exit and other characters. What a character makes (thrown bodies, hit
// sparks, sounds, kills, reaching the exit) goes out only through its `world`.
//
// Threads and the locking scheme:
// - `update` runs in the room's task and writes only this character (it
//   queues a thrown body through the world's locked queue).
// - `interact` runs in a pair task and writes both objects of the pair
//   (only this one when the other is a fixed partner, which it reads). The
//   world step batches the pairs so that no two running tasks share a moving
//   object (world/world_step.h). `interact` itself takes no object locks and
//   touches no third object: sparks and sounds go to the world, kills
//   through world->add_kills, which is atomic.
// - Guards never hold a pointer to the live hero: they read world->hero(), a
//   snapshot the game takes between phases (snapshot() below makes it), so a
//   guard's room task never reads a hero another task is moving.
// - `begin_step` and `draw` run on the main thread between phases.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "actors/body_part.h"
#include "actors/object.h"
#include "actors/world_context.h"

class RigidBody_c;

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

constexpr int32_t WEAPON_ROCK = 0;
constexpr int32_t WEAPON_SHURIKEN = 1;
constexpr int32_t WEAPON_BOMB = 2;
constexpr int32_t WEAPON_COUNT = 3;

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
constexpr float PROPELLER_SPIN_MAX = 2.0f;
constexpr float PROPELLER_SPIN_DECAY = 0.96f;

constexpr int32_t SOUND_IMPACT = 0;
constexpr int32_t SOUND_HIT = 3;
constexpr float SOUND_THRESHOLD = 0.05f;
constexpr float SOUND_STRENGTH = 0.1f;

constexpr int32_t TEXTURE_PART = 12;
constexpr int32_t TEXTURE_HEAD = 14;
constexpr int32_t TEXTURE_LIMB = 16;
constexpr int32_t TEXTURE_HAT_BAND = 30;
constexpr int32_t TEXTURE_HERO_HAT = 31;
constexpr int32_t TEXTURE_GUARD_HAT = 32;
constexpr int32_t TEXTURE_STUN_STARS = 38;

// Red, green, blue, alpha in 0 ... 1.
using ColourFloats = std::array<float, 4>;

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

class Character_c : public Object_c {
  public:
    // Feet at (x, y) (the middle of the cell's bottom edge); size is the
    // figure's scale (a cell height; 1.5 for the big red guard). The main
    // colour is base + t x variation for one random t in 0 ... 1 (alpha from
    // base). Kind 11; the level builder makes the hero kind 10 with death
    // threshold 100. Any thread (takes the id under its lock).
    Character_c(float x, float y, float size, const ColourFloats& base,
                const ColourFloats& variation);
    ~Character_c() override;

    // --- object operations ---
    // Main thread.
    void draw(Renderer_c& renderer) override;
    // One step of the body; the room's task.
    void update(float dt) override;
    // Bodies (2, 4), the exit (5) and characters (10, 11); a pair task that
    // no other running task shares this or a moving `other` with.
    void interact(Object_c& other, float dt) override;
    // Clears the ground contact found by the last pairs; main thread.
    void begin_step(float dt) override;
    // The head point lies in the room, inclusive.
    bool is_inside(const Box& room_bounds) const override;
    // Around every part, where it is and where it was a step ago, reaching
    // down to the standing foot level; dt unused.
    void compute_bounds(float dt) override;

    // --- control (the game, for the hero, once per step; main thread) ---
    // Each does nothing unless alive and not limp, and spins the propeller.
    void move_left(bool fast);
    void move_right(bool fast);
    void move_up(bool fast);
    void move_down(bool fast);
    // Moves the head by (dx, dy) x height (guards and celebration).
    void propel(float dx, float dy);
    // Goes limp for half a second when asked and not already stunned.
    void relax(bool request);
    // Rock, shuriken, bomb, rock ...
    void next_weapon();
    // The near arm reaches for (x, y) for the next second; fire starts a throw
    // unless one is running.
    void aim_at(float x, float y, bool fire);
    // While the arm still reaches (the aim hold of the last aim_at), it
    // reaches for (x, y) instead; starts nothing.
    void follow_aim(float x, float y);
    // The HUD cursor for the weapon held: 25 rock, 27 shuriken, 29 bomb, -1 none.
    int32_t weapon_icon() const;
    // Both hands a little higher (celebration).
    void raise_hands();

    // --- hits (blasts between phases on the main thread; interact in pairs) ---
    // Adds v to the part's pending impulse; out-of-range parts are ignored.
    void add_impulse(int32_t part, const Vec3& v);
    // Dies at once unless immortal or invulnerable.
    void explode_kill();
    // The hit sound and sparks at the part, queued to the world.
    void hit_effect(int32_t part);
    // Goes limp for the stun time (3 s, the hero 1.5 s) unless immortal or
    // invulnerable; whether it did.
    bool stun();
    float stun_time() const { return is_hero() ? HERO_STUN_TIME : STUN_TIME; }
    // A hard hit's death check: true when it reports death (the character
    // then dies unless immortal or invulnerable). Other characters than the
    // hero only die of bodies the hero threw.
    bool death_check(bool thrown_by_hero);

    // --- reading ---
    // What guards may know of this character; the game takes it of the hero
    // between phases (main thread).
    HeroSnapshot snapshot() const;
    // Where the pad's aim is measured from: the near shoulder.
    const Vec3& aim_origin() const { return points[PART_NEAR_SHOULDER].position; }
    const Vec3& head_position() const { return points[PART_HEAD].position; }
    bool is_hero() const { return kind == KIND_HERO; }

    float time = 0.0f; // seconds of updates so far
    Vec3 aim_target;   // the world point the near arm reaches for
    float throw_timer = 0.0f;
    float throw_duration = 0.5f;
    float aim_hold = 0.0f; // time the arm keeps reaching for the aim target
    float aim_hold_duration = 1.0f;
    float arm_reach = 0.0f; // shoulder to hand of the far arm, as built
    int32_t weapon = WEAPON_ROCK;
    bool weapon_latch = false; // the game's edge detection for the weapon button
    float stun_timer = 0.0f;
    float relax_rest = 0.0f; // until the next relax may start
    bool relaxed = false;    // the limp comes from relax, not from a blow
    float diving = 0.0f;     // time left of the last move_down: a dive, not a fall
    float invulnerable_timer = 0.0f;

    BodyPart parts[CHARACTER_PART_COUNT];
    Vec3 impulses[CHARACTER_PART_COUNT]; // pending velocity changes
    LimbChain limbs[CHARACTER_LIMB_COUNT];
    std::unique_ptr<Hat> hat; // worn by the head part

    uint32_t colour = 0; // main colour
    uint32_t shade = 0;  // the far limbs' colour, 90 % of the main
    float height = 0.0f; // head point down to the standing foot level, now
    float full_height = 0.0f;
    float facing = 1.0f; // -1 after a move to the left, +1 after one to the right
    bool alive = true;
    bool limp = false;       // stunned, knocked out or dead: no control, no standing
    float ground_top = 0.0f; // the highest top edge found under the head this step
    bool on_ground = false;  // a body lies between the head and the standing foot level
    Vec3 foot_target;        // debug markers
    Vec3 previous_foot_target;
    int32_t id = 0; // stamped on what this character throws
    bool shows_stun = true;
    bool can_throw = true;
    bool mortal = true;
    bool aggressive = false; // chasing guards move fast and fly
    float death_threshold = GUARD_DEATH_THRESHOLD;
    float total_damage = 0.0f;

  private:
    void build_parts(float x, float y, float size);
    void build_links();
    void spin_up_propeller();
    void arm_and_throw(float dt);
    void release_throw(const Vec3& reach);
    void guard_behaviour();
    bool on_players_screen() const;
    void celebrate();
    void die();
    void hero_death_check();
    void body_contact(RigidBody_c& body, float dt);
    // `passed` marks a part the body's step went through or right by: it
    // counts as touched even though the body now lies beyond it.
    void part_contact(int32_t part, RigidBody_c& body, const Vec3& middle, bool passed, float dt);
    // Whether a point of this figure moving by `step` onto ground whose face
    // looks along `normal` (out of the ground) meets it hard enough to hurt.
    bool hits_ground_hard(const Vec3& step, const Vec3& normal, float dt) const;
    void character_contact(Character_c& other);
    void draw_hat(Renderer_c& renderer);
    void draw_outline(Renderer_c& renderer);
    void draw_debug(Renderer_c& renderer);
};
