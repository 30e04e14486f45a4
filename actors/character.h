// Characters: the hero, the guards and the big red guards are one class, a
// stick figure of 18 round parts on 18 point masses held by 25 links. The
// figure is simulated, not animated: the controls and the guards' behaviour
// push the head point, hits push the parts, gravity and the links do the rest,
// and a spring lifts the head while the figure stands on something. Damage
// shrinks the figure down to 70 % of its height as it nears the death
// threshold.
//
// A character is made of four parts, each the only keeper of its state:
// - CharacterBody (actors/character_body.h): the parts, limbs, pending
//   impulses, hat and colours, height and facing, the dive, the ground
//   contact; the Verlet step and the standing spring.
// - CharacterHealth (actors/character_health.h): damage against the death
//   threshold, alive and limp, mortal, the stun, relax and grace timers.
// - ThrowingArm (actors/throwing_arm.h): the weapon, the aim point and how
//   long the arm reaches for it, the throw under way, whether it may throw.
// - GuardMind (actors/guard_mind.h): a guard's drift toward the hero, its
//   aim, its celebration, whether it chases.
// Their numbers live in actors/character_tuning.h. Other folders read the
// parts through the const accessors below and change a character only
// through its named operations; nothing outside actors/ writes a part (but
// tests, which set up scenes through tests/support/character_access.h).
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
#include "actors/character_body.h"
#include "actors/character_health.h"
#include "actors/character_tuning.h"
#include "actors/guard_mind.h"
#include "actors/object.h"
#include "actors/throwing_arm.h"
#include "actors/world_context.h"

class RigidBody_c;

// Red, green, blue, alpha in 0 ... 1.
using ColourFloats = std::array<float, 4>;

class Character_c : public Object_c {
  public:
    // Feet at (x, y) (the middle of the cell's bottom edge); size is the
    // figure's scale (a cell height; 1.5 for the big red guard). The main
    // colour is base + t x variation for one random t in 0 ... 1 (alpha from
    // base). Kind 11; the level builder makes the hero with become_hero().
    // Any thread (takes the id under its lock).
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
    void next_weapon() { arm_.next_weapon(); }
    // The near arm reaches for (x, y) for the next second; fire starts a throw
    // unless one is running.
    void aim_at(float x, float y, bool fire) { arm_.aim_at(Vec3(x, y), fire); }
    // While the arm still reaches (the aim hold of the last aim_at), it
    // reaches for (x, y) instead; starts nothing.
    void follow_aim(float x, float y) { arm_.follow(Vec3(x, y)); }
    // The HUD cursor for the weapon held: 25 rock, 27 shuriken, 29 bomb, -1 none.
    int32_t weapon_icon() const { return arm_.weapon_icon(); }
    // Both hands a little higher (celebration).
    void raise_hands();

    // --- hits (blasts between phases on the main thread; interact in pairs) ---
    // Adds v to the part's pending impulse; out-of-range parts are ignored.
    void add_impulse(int32_t part, const Vec3& v) { body_.add_impulse(part, v); }
    // Dies at once unless immortal or invulnerable.
    void explode_kill();
    // The hit sound and sparks at the part, queued to the world.
    void hit_effect(int32_t part);
    // Goes limp for the stun time (3 s, the hero 1.5 s) unless immortal or
    // invulnerable; whether it did.
    bool stun() { return health_.stun(stun_time()); }
    float stun_time() const { return is_hero() ? HERO_STUN_TIME : STUN_TIME; }
    // A hard hit's death check: true when it reports death (the character
    // then dies unless immortal or invulnerable). Other characters than the
    // hero only die of bodies the hero threw.
    bool death_check(bool thrown_by_hero);

    // --- what the level, the game and the runner may change (main thread,
    // between phases, or before the figure enters the world) ---
    // The hero: kind 10, death threshold 100.
    void become_hero();
    void hide_hat() { body_.hat.shown = false; }
    void stop_propeller() { body_.hat.propeller = false; }
    void wear_hat(int32_t texture) { body_.hat.texture = texture; }
    // Lies limp from the start, without the stun stars (the demo's figures).
    void lie_limp();
    void make_immortal() { health_.make_immortal(); }
    void make_aggressive() { mind_.make_aggressive(); }
    // Its throws let nothing go.
    void disarm() { arm_.disarm(); }
    // Alive and on its feet again with the damage it died of (a debug key).
    void revive() { health_.revive(); }
    // Neither stun, hurt nor death for `seconds`.
    void grant_grace(float seconds) { health_.grant_grace(seconds); }
    void choose_weapon(int32_t weapon) { arm_.choose_weapon(weapon); }

    // --- reading ---
    // What guards may know of this character; the game takes it of the hero
    // between phases (main thread).
    HeroSnapshot snapshot() const;
    // Where the pad's aim is measured from: the near shoulder.
    const Vec3& aim_origin() const { return points[PART_NEAR_SHOULDER].position; }
    const Vec3& head_position() const { return points[PART_HEAD].position; }
    bool is_hero() const { return kind == KIND_HERO; }
    int32_t id() const { return id_; } // stamped on what this character throws

    const CharacterBody& body() const { return body_; }
    const CharacterHealth& health() const { return health_; }
    const ThrowingArm& arm() const { return arm_; }
    const GuardMind& mind() const { return mind_; }
    // The readings most callers want.
    bool alive() const { return health_.alive(); }
    bool limp() const { return health_.limp(); }
    bool mortal() const { return health_.mortal(); }
    float total_damage() const { return health_.total_damage(); }
    float death_threshold() const { return health_.death_threshold(); }
    bool can_throw() const { return arm_.can_throw(); }
    int32_t weapon() const { return arm_.weapon(); }
    float height() const { return body_.height; }
    float full_height() const { return body_.full_height; }
    const BodyPart& part(int32_t index) const { return body_.parts[index]; }
    const Hat& hat() const { return body_.hat; }

  private:
    void build_links();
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

    friend class CharacterTestAccess; // tests/support/character_access.h

    CharacterBody body_;
    CharacterHealth health_;
    ThrowingArm arm_;
    GuardMind mind_;
    int32_t id_ = 0;
};
