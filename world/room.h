// Rooms: the world of a level is cut into rooms of 16 x 10 world units, laid
// on a grid of 100 room columns. Only the rooms around the camera exist; each
// owns every object inside it, in lists with different roles:
// - `plants`: background plants, drawn first, never paired;
// - `actors`: everything paired as a moving object (characters, crates,
//   mounds, thrown bodies);
// - `spawned`: the thrown bodies in this room, oldest throw first, at most
//   20; each is also in `actors`, and the list owns nothing;
// - `statics`: ground blocks, strips, the exit, signs, one plant in eight and
//   the effects created during play; drawn last, paired as fixed partners.
// Every object is in exactly one of plants, actors and statics of one room.
//
// The room alone changes its lists and flags: everyone else reads them
// through const views, and the world's own code (the step, the room set, the
// level's edges) changes them through the named operations below, each of
// which keeps the lists' rules (an object's world, the thrown bodies' order
// and limit, the guard flag).
//
// Data flow: a room is built from the level text on the job thread
// (world/room_builder.h fills a RoomContents the room takes in) and handed to
// the main thread through the room set (world/room_set.h). Each step, `step`
// runs as one worker task per room; `begin_step`, `blast`, `set_view`, the
// list changes and the drawing run on the main thread between task phases,
// so nothing here takes a lock. `spawned` never refers to an object that
// left `actors`: every removal from `actors` (deletion in `step`, migration
// through `take_actor`) removes it there too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/object.h"
#include "core/vec3.h"
#include "world/level_text.h"

class Character_c;
struct LevelLayout;
class Renderer_c;
class WorldContext_c;

// Backdrop gradient colours: even room rows fade from blue at the top to pale
// at the bottom, odd rows back from pale to blue, so rooms stacked vertically
// meet with equal colours.
constexpr uint32_t ROOM_BLUE = 0xffffb49bu;
constexpr uint32_t ROOM_PALE = 0xffeeffe5u;
// A room keeps at most this many thrown bodies, wherever they were thrown.
constexpr int32_t ROOM_SPAWNED_LIMIT = 20;
// Room the lists keep for what play adds to them, so that a fight does not
// grow them in a step: the effects alive at once (a brawl's sparks, some 40
// at a time in one room of level 4's fight, and an explosion's eleven), and
// the thrown bodies a room keeps plus actors that wander in. Long fights pile
// more up (70 actors in a pit of level 4); the room is topped up between
// steps, when less than half of it is left.
constexpr size_t ROOM_EFFECT_ROOM = 128;
constexpr size_t ROOM_ACTOR_ROOM = 2 * ROOM_SPAWNED_LIMIT;

using ObjectList = std::vector<std::unique_ptr<Object_c>>;

// What a build puts into a new room: its three lists, in drawing order, and
// the level's objective flags.
struct RoomContents {
    ObjectList plants;
    ObjectList actors;
    ObjectList statics;
    uint32_t objective_flags = 0;
};

// What the developer overlay shows of a room, read on the main thread.
struct RoomStats {
    int32_t index = 0;
    int32_t objects = 0;   // of plants, actors and statics
    int32_t particles = 0; // alive in its effects
    bool visible = false;
    bool holds_hero = false;
    int64_t step_nanoseconds = 0; // its last step, when it was timed
};

class Room_c {
  public:
    // The room of `index` (column + 100 x row), built from `text`; every
    // object the room receives is attached to `world`. An empty text or a room outside
    // the grid gives an empty room. Any thread (the job thread in the game):
    // it touches nothing shared. High `texture_quality` (2) grows deeper trees.
    Room_c(int32_t index, bool hero_placed, const LevelText& text, WorldContext_c* world,
           int32_t texture_quality = 2);
    // The same from a level's layout read once (world/room_builder.h).
    Room_c(int32_t index, bool hero_placed, const LevelLayout& level, WorldContext_c* world,
           int32_t texture_quality = 2);
    // Deletes every object of the lists. Whichever thread lets go of the last handle.
    ~Room_c();
    Room_c(const Room_c&) = delete;
    Room_c& operator=(const Room_c&) = delete;

    // Visible when the view rectangle meets the bounds (on the 1/10000 grid);
    // active when visible, while it holds the hero, or on survive and chase
    // levels while a guard is in the room. Main thread.
    void set_view(const Vec3& view_min, const Vec3& view_max);

    // One step of an active room: deletes finished objects (thrown bodies
    // retired by the limit among them) and updates the others, each drawing from its
    // own random source. What an object queues takes the origin
    // `spawn_origin` + its place in the room's walk (0: no particular order).
    // The room's task on a worker; touches only this room's lists and objects.
    void step(float dt, uint64_t spawn_origin = 0);
    // `begin_step` of every actor. Main thread, after the room tasks.
    void begin_step(float dt);
    // An explosion of `radius` at (x, y): pushes bodies, shortens bomb fuses,
    // pushes and kills characters in reach, counting guards through the
    // world. Main thread, between phases.
    void blast(float x, float y, float radius);

    // An actor of kind 10. Main thread (or the builder's thread before hand-over).
    bool holds_hero() const;
    Character_c* find_hero() const;

    // Drawing, main thread; each draws nothing unless the room is visible.
    // `cloud_corners` are the game's four cloud texture coordinate pairs
    // (top-left, bottom-left, top-right, bottom-right).
    void draw_backdrop(Renderer_c& renderer, const float cloud_corners[4][2]) const;
    // The plants and every tree, also those kept among the statics.
    void draw_plants(Renderer_c& renderer) const;
    void draw_actors(Renderer_c& renderer) const;
    // The statics but their trees; also the room's outline in the debug view.
    void draw_statics(Renderer_c& renderer) const;

    // --- list changes; main thread between phases (the builder before hand-over) ---
    // Effects: join `statics`.
    void add_static(std::unique_ptr<Object_c> object);
    // Thrown bodies: join `actors` and `spawned` in the order of their
    // throw numbers (one without a number gets the next after this room's
    // newest). Beyond 20 the oldest in `spawned` finishes and leaves it.
    void add_moving(std::unique_ptr<Object_c> object);
    // An actor leaving for another room: out of `actors` and `spawned`; null
    // when it is not one of this room's actors.
    std::unique_ptr<Object_c> take_actor(const Object_c* object);
    // An actor arriving from another room; a guard marks the room as holding
    // one, a thrown body joins `spawned` in its throw order, under the same
    // limit as add_moving.
    void receive_actor(std::unique_ptr<Object_c> object);

    // A build's contents join the lists behind what they hold, each object
    // attached to the room's world, and the level's objective flags replace
    // the room's: the builder's hand-over (and a test's scene, set up whole).
    // Nothing in them is counted as thrown.
    void take_contents(RoomContents&& contents);

    // A list with less than half its room for play left (ROOM_EFFECT_ROOM
    // ...) gets all of it again. After the build, and between steps.
    void keep_room_for_play();

    // --- what others read ---
    const ObjectList& plants() const { return plants_; }
    const ObjectList& actors() const { return actors_; }
    const std::vector<Object_c*>& spawned() const { return spawned_; }
    const ObjectList& statics() const { return statics_; }
    Box bounds() const { return Box{bounds_min, bounds_max}; }
    int32_t index() const { return index_; }
    // The backdrop's gradient, top to bottom.
    uint32_t top_colour() const { return top_colour_; }
    uint32_t bottom_colour() const { return bottom_colour_; }
    bool visible() const { return visible_; }
    bool active() const { return active_; }
    bool holds_guard() const { return holds_guard_; }
    uint32_t objective_flags() const { return objective_flags_; }
    WorldContext_c* world() const { return world_; }
    // What the room's last step took, when the world step timed it.
    int64_t step_nanoseconds() const { return step_nanoseconds_; }
    // Objects of plants, actors and statics (the overlay's count).
    int32_t object_count() const;
    // Particles alive in the room's effects (the overlay's count).
    int32_t particle_count() const;
    RoomStats stats() const;

    // The world step's timing of `step`, kept to share out the next one.
    // Written by the room's task, read on the main thread after the drain.
    void note_step_time(int64_t nanoseconds) { step_nanoseconds_ = nanoseconds; }

  private:
    Room_c(int32_t index, WorldContext_c* world);
    void adopt(Object_c& object) const;
    void forget_spawned(const Object_c* object);
    void enlist_thrown(Object_c* body);
    void step_list(ObjectList& list, float dt, bool note_guards, uint64_t& origin);

    ObjectList plants_;
    ObjectList actors_;
    std::vector<Object_c*> spawned_; // not owning; every entry is also in actors_
    ObjectList statics_;

    Vec3 bounds_min;
    Vec3 bounds_max;
    uint32_t top_colour_ = ROOM_BLUE;
    uint32_t bottom_colour_ = ROOM_PALE;
    int32_t index_ = 0;
    bool visible_ = false;
    bool active_ = false;
    bool holds_guard_ = false;
    uint32_t objective_flags_ = 0; // the level's, from the build
    int64_t step_nanoseconds_ = 0;
    WorldContext_c* world_ = nullptr;
};
