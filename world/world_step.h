// One fixed step of the world's rooms, the same for the game, the benchmarks
// and the stress tests. Phases run as tasks on the workers and each is drained
// before the next begins, so no task of one phase overlaps another and the
// main thread never touches a room while its task runs:
//   rooms step -> begin_step (main) -> pairs interact, batch by batch ->
//   migration and the level's edges (main).
//
// The step is deterministic on any number of workers. The pair list is built
// in a fixed order and cut into batches in which no moving object appears
// twice, each object's pairs falling into its batches in list order; the
// batches run one after another, each as a few tasks over runs of pairs, so
// no two running tasks touch one moving object and no lock is taken. Every
// batch order gives the result of walking the list on one thread. Fixed
// partners (statics) are only read by `interact`, so any number of tasks may
// share one. Objects draw from their own random sources and what they queue
// carries its origin in the step (tasks/spawn_order.h), so the caller can
// place it in a fixed order.
//
// It knows nothing of the game around it: the hero's controls, his snapshot
// for the guards, the camera and the level's objectives are the caller's,
// before and after a step. Main thread only; the lists are reused from step
// to step, so steady steps allocate nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actors/object.h"

class Room_c;
class RoomSet_c;
class TaskManager_c;

using RoomHandle = std::shared_ptr<Room_c>;

class WorldStep_c {
  public:
    // Reserves its lists for a busy level, so play never grows them mid-step.
    explicit WorldStep_c(TaskManager_c& tasks);
    WorldStep_c(const WorldStep_c&) = delete;
    WorldStep_c& operator=(const WorldStep_c&) = delete;

    // One step of the room set: unless the world stands still, the rooms and
    // their pairs move by `dt`; then every task is drained, actors that left
    // their room move on and whatever left the level's grid is retired.
    // True when the hero's head has left the grid (see world/level_edges.h).
    bool step(RoomSet_c& rooms, bool world_moves, float dt);

    // The moving phases alone, for rooms outside a room set: the active
    // rooms in runs of about `room_work_per_task` of last step's work, their
    // `begin_step`, then the batches of touching pairs.
    void move(const std::vector<RoomHandle>& rooms, float dt);
    // The pairs the next pair phase would run, listed as `move` lists them:
    // each actor of an active room with the statics of every room its box
    // reaches and with the actors it touches in its own and the neighbouring
    // rooms. A pair is listed each way whose first object acts on the
    // second's kind, wherever they stand, except that two objects of a kind
    // that meets its own kind once (bodies) are listed one way only.
    void build_pairs(const std::vector<RoomHandle>& rooms);
    const std::vector<std::pair<Object_c*, Object_c*>>& pairs() const { return pair_list; }
    // The batch of each listed pair, after `build_pairs`.
    const std::vector<int32_t>& pair_batches() const { return batch_of; }
    int32_t batch_count() const { return static_cast<int32_t>(batch_starts.size()) - 1; }

    // Pairs listed in the last step; 0 after a step in which the world stood.
    int32_t pair_count() const { return pairs_this_step; }
    // Steps in which the world moved since this object was made.
    uint32_t moves() const { return move_count; }
    // Whether moving objects are tested against each other (the overlay
    // build's F6 turns it off); fixed partners are always tested.
    bool tests_moving_pairs() const { return moving_pairs; }
    void set_moving_pairs(bool tested) { moving_pairs = tested; }
    // How much work a task carries (see below); a test sets them small to
    // make every room and pair a task of its own.
    void set_task_sizes(int64_t room_work, int32_t pairs) {
        room_work_per_task = room_work;
        pairs_per_task = pairs;
    }

  private:
    bool moving_pairs = true;
    // Nanoseconds of room work a task should carry: enough that handing it
    // to a worker (woken from its sleep between steps: tens of microseconds
    // on a busy two-core machine) costs far less than it does. At 20 us a
    // run, one worker made the busy levels 1.2 x slower than inline; at 60
    // us they run as fast as inline, and level 2's heavy rooms 0.85 x.
    int64_t room_work_per_task = 60000;
    // Pairs a task should carry; smaller batches run on the main thread,
    // where they cost no hand-over at all. A pair takes well under a
    // microsecond, so the busiest levels' batches (about 100) stay there.
    int32_t pairs_per_task = 64;

    // What a task of the step is handed: the step, where its indices start
    // (a batch's first pair; 0 for rooms) and the step's length.
    struct StepRange {
        WorldStep_c* step;
        size_t first;
        float dt;
    };
    // The tasks: active rooms, or pairs of the batched list, [begin, end)
    // counted from the range's first.
    static void run_rooms(StepRange& range, size_t begin, size_t end);
    static void run_pairs(StepRange& range, size_t begin, size_t end);
    void step_rooms(size_t begin, size_t end, float dt);
    void interact_pairs(size_t begin, size_t end, float dt);

    struct BatchedPair {
        Object_c* first;
        Object_c* second;
        uint32_t ordinal; // place in the pair list
    };

    void run_room_tasks(const std::vector<RoomHandle>& rooms, float dt);
    void run_pair_tasks(const std::vector<RoomHandle>& rooms, float dt);
    void index_rooms(const std::vector<RoomHandle>& rooms);
    void gather_nearby(int32_t index);
    void list_pair(Object_c& first, uint32_t first_actor, Object_c& second, uint32_t second_actor);
    void list_fixed_partners(Object_c& actor, uint32_t actor_place, const Room_c& home,
                             const std::vector<RoomHandle>& rooms);
    void list_moving_partners(Object_c& actor, uint32_t home, size_t slot,
                              const std::vector<RoomHandle>& rooms);
    void colour_pairs();
    uint64_t origin(uint64_t phase, uint64_t ordinal) const;

    TaskManager_c& tasks;
    std::vector<std::pair<Object_c*, Object_c*>> pair_list;
    // Per listed pair: the places of its two objects in actor_boxes, the
    // second FIXED_PARTNER when it is a static (which no batch claims).
    std::vector<std::pair<uint32_t, uint32_t>> pair_actors;
    static constexpr uint32_t FIXED_PARTNER = 0xFFFFFFFF;
    // Per actor place, while pairs are coloured: the last batch holding one
    // of its pairs so far, -1 before its first.
    std::vector<int32_t> last_batch_of;
    std::vector<int32_t> batch_of;
    std::vector<int32_t> batch_starts; // into `batched`, one past the end last
    std::vector<BatchedPair> batched;
    std::vector<Room_c*> active_rooms;
    std::vector<std::pair<int32_t, uint32_t>> room_places; // (room index, place), sorted
    std::vector<uint32_t> nearby;     // places of the rooms around the one being listed
    std::vector<Box> actor_extents;   // per room place: the box around its actors' boxes
    std::vector<Box> actor_boxes;     // every room's actors' boxes, room after room
    std::vector<uint32_t> box_starts; // per room place: its first box in actor_boxes
    int32_t pairs_this_step = 0;
    uint32_t move_count = 0;
};
