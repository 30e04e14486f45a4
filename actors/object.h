// Everything that exists in the world derives from Object_c: characters,
// ground blocks, crates, thrown bodies, trees, signs, the exit, particle
// effects. A room owns its objects in lists and reaches them only through the
// virtual operations below (declared in their fixed slot order), so it can
// update, pair up, draw and delete them without knowing their classes.
//
// Each object carries a kind code, a bounding box, optional point masses and
// links, and a finished flag; the room deletes a finished object at its next
// update. Threads: `update` runs in the room's task on a worker, `begin_step`
// on the main thread, `interact` in pair tasks on workers, `draw` on the main
// thread only. Before calling `interact` the game either holds both objects'
// `pair_lock` (ObjectPairLock) or groups the pairs so that no moving object is
// in two running tasks at once; `interact` writes only to its two objects
// when both move, and only to the first when the second is a fixed partner
// (a static), which it merely reads; it takes no object locks.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/point_mass.h"
#include "core/random.h"
#include "core/vec3.h"
#include "tasks/mutex.h"

class Renderer_c;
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

// Numbers every object draws from its creator's source when it is made, to
// seed its own; what a class draws in its constructor comes after them.
constexpr int32_t OBJECT_SEED_DRAWS = 2;

// Boxes meet when their footprints on a grid of 1/10000 world unit share a
// cell; boxes that only touch along an edge do not. x and y only.
bool boxes_overlap(const Vec3& a_min, const Vec3& a_max, const Vec3& b_min, const Vec3& b_max);

// Inclusive on all four sides, so a point on a shared room edge belongs to
// both rooms and the first room asked takes it.
inline bool box_contains(const Box& box, const Vec3& p) {
    return box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y;
}

// The debug view of the overlay build (the game's F1 switch): objects add
// outlines and markers when it is on. Main thread writes; any thread reads.
void set_debug_view(bool on);
bool debug_view();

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
    bool overlaps(const Object_c& other) const;
    // The bounding box meets the room's bounds.
    bool overlaps_room(const Box& room_bounds) const;
    // One call per overlapping pair, this object first; in a pair task.
    virtual void interact(Object_c& other, float dt);
    // Once per step on the main thread, after the room updates and before the pairs.
    virtual void begin_step(float dt);
    // Whether the object's anchor point lies in the room (inclusive); the base says no.
    virtual bool is_inside(const Box& room_bounds) const;
    // Not called by the game loop; no class does anything with it.
    virtual void constrain(const Box& box, bool left, bool right, bool top, bool bottom);
    // The box around the point masses (classes without points never call it).
    // Only rigid bodies use dt, to sweep their box along their motion.
    virtual void compute_bounds(float dt);

    // Replaces the point or link array with `count` default entries.
    void allocate_points(int32_t count);
    void allocate_links(int32_t count);

    int32_t kind = KIND_NONE;
    Vec3 bounds_min; // smallest x, smallest y (the top edge)
    Vec3 bounds_max; // largest x, largest y (the bottom edge)
    int32_t point_count = 0;
    std::unique_ptr<PointMass[]> points;
    int32_t link_count = 0;
    std::unique_ptr<Link[]> links;
    bool finished = false; // the room deletes the object at its next update
    // The world the object lives in: set by the room that receives it (and by
    // a creator before it queues a new object), read by the object's own
    // operations to queue effects, count kills and request sounds.
    WorldContext_c* world = nullptr;

    // The object's own random source, redirected to by the task that runs it:
    // what it draws (a guard's hop, a particle's spread, the tint of what it
    // throws) never depends on the order in which threads reach a shared one.
    OwnRandom random;
    // Scratch of the pair phase's batching: the step it was last batched in
    // and the last batch holding one of its pairs then. Main thread.
    uint32_t batch_step = 0;
    int32_t last_batch = -1;

    // Held around `interact` by pair tasks that may share this object.
    Mutex_c pair_lock;
};

// Holds both objects' pair locks for one pair task, always taking the object
// at the lower address first so two tasks can never wait on each other.
class ObjectPairLock {
  public:
    ObjectPairLock(Object_c& a, Object_c& b);
    ~ObjectPairLock();
    ObjectPairLock(const ObjectPairLock&) = delete;
    ObjectPairLock& operator=(const ObjectPairLock&) = delete;

  private:
    Object_c* first;
    Object_c* second; // null when both are the same object
};
