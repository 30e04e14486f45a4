// Everything that exists in the world derives from Object_c: characters,
// ground blocks, crates, thrown bodies, trees, signs, the exit, particle
// effects. A room owns its objects in lists and reaches them only through the
// virtual operations below (declared in their fixed slot order), so it can
// update, pair up, draw and delete them without knowing their classes.
//
// Each object carries a kind code, a bounding box, optional point masses and
// links, and a finished flag; the room deletes a finished object at its next
// update. The classes that derive from it keep this state as their own;
// everyone else reads it through the const accessors and changes it only
// through the named operations (`attach_to`, `retire`, `set_throw_rank`, ...),
// so what may change an object from outside is listed here.
//
// Threads: `update` runs in the room's task on a worker, `begin_step` on the
// main thread, `interact` in pair tasks on workers, `draw` on the main thread
// only. The world step groups the pairs so that no moving object is in two
// running tasks at once (world/world_step.cpp), so `interact` takes no lock:
// it writes only to its two objects when both move, and only to the first
// when the second is a fixed partner (a static), which it merely reads.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "actors/point_mass.h"
#include "core/random.h"
#include "core/vec3.h"

class Renderer_c;
class RigidBody_c;
class WorldContext_c;

// An axis-aligned box in world units; rooms pass their bounds as one.
struct Box {
    Vec3 min;
    Vec3 max;
};

constexpr int32_t KIND_NONE = 0; // before a class sets its own
constexpr int32_t KIND_STRIP = 1;
constexpr int32_t KIND_MOVABLE_BODY = 2;
constexpr int32_t KIND_SIGN = 3;
constexpr int32_t KIND_STATIC_BODY = 4;
constexpr int32_t KIND_EXIT = 5;
constexpr int32_t KIND_HERO = 10;
constexpr int32_t KIND_CHARACTER = 11;
constexpr int32_t KIND_TREE = 20;
constexpr int32_t KIND_PARTICLES = 30;

// A kind as a bit of an object's `acts_on_kinds`.
constexpr uint64_t kind_bit(int32_t kind) {
    return kind >= 0 && kind < 64 ? uint64_t{1} << kind : 0;
}

// Numbers every object draws from its creator's source when it is made, to
// seed its own; what a class draws in its constructor comes after them.
constexpr int32_t OBJECT_SEED_DRAWS = 2;

// Boxes meet when their footprints on a grid of 1/10000 world unit share a
// cell; boxes that only touch along an edge do not. x and y only.
bool boxes_meet_on_grid(const Vec3& a_min, const Vec3& a_max, const Vec3& b_min, const Vec3& b_max);

// The grid's answer, found without it for nearly every pair the pair search
// tries: lengths of more than a thousandth (ten cells) cannot round to
// nothing, because the grid cell is monotonic in the coordinate. Differences
// are taken in double, where they are exact for floats; a NaN corner fails
// every comparison and is left to the grid.
inline bool boxes_overlap(const Vec3& a_min, const Vec3& a_max, const Vec3& b_min,
                          const Vec3& b_max) {
    constexpr double GAP = 0.001;
    auto apart = [](float low, float high) {
        return static_cast<double>(low) - static_cast<double>(high) > GAP;
    };
    if (apart(b_min.x, a_max.x) || apart(a_min.x, b_max.x) || apart(b_min.y, a_max.y) ||
        apart(a_min.y, b_max.y))
        return false;
    if (apart(a_max.x, b_min.x) && apart(b_max.x, a_min.x) && apart(a_max.y, b_min.y) &&
        apart(b_max.y, a_min.y) && apart(a_max.x, a_min.x) && apart(b_max.x, b_min.x) &&
        apart(a_max.y, a_min.y) && apart(b_max.y, b_min.y))
        return true;
    return boxes_meet_on_grid(a_min, a_max, b_min, b_max);
}

// Inclusive on all four sides, so a point on a shared room edge belongs to
// both rooms and the first room asked takes it.
inline bool box_contains(const Box& box, const Vec3& p) {
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
}

class Object_c {
  public:
    // Seeds `random` from two draws of the source the creator draws from.
    Object_c();
    Object_c(const Object_c&) = delete;
    Object_c& operator=(const Object_c&) = delete;

    // --- the operations, in slot order ---
    virtual ~Object_c() = default;
    // Batches the object's primitives. Main thread only.
    virtual void draw(Renderer_c& renderer) = 0;
    // Once per step for every object that is not finished; in the room's task.
    virtual void update(float dt);
    // Bounding boxes meet (boxes_overlap). Any thread; reads both boxes.
    bool overlaps(const Object_c& other) const {
        return boxes_overlap(bounds_min, bounds_max, other.bounds_min, other.bounds_max);
    }
    // The bounding box meets the room's bounds.
    bool overlaps_room(const Box& room_bounds) const {
        return boxes_overlap(bounds_min, bounds_max, room_bounds.min, room_bounds.max);
    }
    // One call per overlapping pair, this object first, for the kinds in
    // `acts_on_kinds`; in a pair task.
    virtual void interact(Object_c& other, float dt);
    // Once per step on the main thread, after the room updates and before the pairs.
    virtual void begin_step(float dt);
    // Whether the object's anchor point lies in the room (inclusive); the base says no.
    virtual bool is_inside(const Box& room_bounds) const;
    // The box around the point masses (classes without points never call it).
    // Only rigid bodies use dt, to sweep their box along their motion.
    virtual void compute_bounds(float dt);

    // The rigid body this object is, if it is one: what pairs test before
    // treating the other object as a body, cheaper than a cast in the pair loop.
    virtual RigidBody_c* as_body() { return nullptr; }
    // Particles alive in the object (an effect's), for the debug overlay.
    virtual int32_t particle_count() const { return 0; }

    // `update` and `interact` as the world step runs them: whatever they
    // draw comes from the object's own source (a pair draws from its first
    // object's), so no draw depends on the order in which threads reach a
    // shared one.
    void update_drawing_own(float dt);
    void interact_drawing_own(Object_c& other, float dt);

    // Replaces the point or link array with `count` default entries.
    void allocate_points(int32_t count);
    void allocate_links(int32_t count);

    // --- what others read ---
    int32_t kind_code() const { return kind; }
    bool acts_on(const Object_c& other) const {
        return (acts_on_kinds & kind_bit(other.kind)) != 0;
    }
    // `interact` with its own kind settles both sides at once (see below).
    bool meets_own_kind_at_once() const { return meets_own_kind_once; }
    Box box() const { return Box{bounds_min, bounds_max}; }
    std::span<const PointMass> point_masses() const {
        return {points.get(), static_cast<size_t>(point_count)};
    }
    std::span<const Link> point_links() const {
        return {links.get(), static_cast<size_t>(link_count)};
    }
    bool is_finished() const { return finished; }
    uint64_t throw_rank() const { return throw_number; }
    WorldContext_c* world_context() const { return world; }

    // --- what others change ---
    // The world the object now lives in: the room that receives it, or its
    // creator before it queues it.
    void attach_to(WorldContext_c* context) { world = context; }
    // The room deletes the object at its next update; there is no way back.
    void retire() { finished = true; }
    // Its place among the level's throws (see `throw_number`).
    void set_throw_rank(uint64_t rank) { throw_number = rank; }
    // Every point back where it was before its last move, with no motion
    // left: a body held in place.
    void undo_last_move();
    // Every point's x kept within [left, right], its sideways motion stopped
    // where it had to be moved.
    void hold_between(float left, float right);

  protected:
    // Moved only by the object's own operations and the named ones above;
    // other folders read point_masses() and point_links(), and tests pose
    // them through tests/support/object_access.h.
    int32_t point_count = 0;
    std::unique_ptr<PointMass[]> points;
    int32_t link_count = 0;
    std::unique_ptr<Link[]> links;
    int32_t kind = KIND_NONE;
    // The kinds (kind_bit) whose objects `interact` does something with. The
    // pair phase lists no other pairs, so a class that overrides `interact`
    // sets it; the base does nothing with anything.
    uint64_t acts_on_kinds = 0;
    // `interact` with an object of the same kind resolves both sides at once
    // (two bodies colliding): such a pair is listed once, not both ways.
    bool meets_own_kind_once = false;
    Vec3 bounds_min;       // smallest x, smallest y (the top edge)
    Vec3 bounds_max;       // largest x, largest y (the bottom edge)
    bool finished = false; // the room deletes the object at its next update
    // A thrown body's place among the level's throws, counted from 1 as the
    // bodies are placed; 0 for whatever was never thrown. The rooms' lists of
    // thrown bodies keep this order wherever a body goes, so the oldest throw
    // is always the first one retired.
    uint64_t throw_number = 0;
    // The world the object lives in, read by the object's own operations to
    // queue effects, count kills and request sounds.
    WorldContext_c* world = nullptr;

    // The object's own random source, redirected to while the world step
    // runs it: what it draws (a guard's hop, a particle's spread, the tint of
    // what it throws) never depends on the order in which threads reach a
    // shared one.
    OwnRandom random;

  private:
    friend class ObjectTestAccess;
};
