// One fixed step of the world's rooms, the same for the game, the benchmarks
// and the stress tests. Phases run as tasks on the workers and each is drained
// before the next begins, so no task of one phase overlaps another and the
// main thread never touches a room while its task runs:
//   rooms step -> begin_step (main) -> pairs interact -> migration and the
//   level's edges (main).
// Pair tasks may share an object (a character touching two bodies, a pair
// listed both ways), so each pair task holds both objects' pair locks, taken
// in address order; `interact` takes no other object lock, so no two tasks
// can wait on each other.
//
// It knows nothing of the game around it: the hero's controls, his snapshot
// for the guards, the camera and the level's objectives are the caller's,
// before and after a step. Main thread only; the pair list is reused from
// step to step, so steady steps allocate nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Object_c;
class Room_c;
class RoomSet_c;
class TaskManager_c;

using RoomHandle = std::shared_ptr<Room_c>;

class WorldStep_c {
  public:
    explicit WorldStep_c(TaskManager_c& tasks) : tasks(tasks) {}
    WorldStep_c(const WorldStep_c&) = delete;
    WorldStep_c& operator=(const WorldStep_c&) = delete;

    // One step of the room set: unless the world stands still, the rooms and
    // their pairs move by `dt`; then every task is drained, actors that left
    // their room move on and whatever left the level's grid is retired.
    // True when the hero's head has left the grid (see world/level_edges.h).
    bool step(RoomSet_c& rooms, bool world_moves, float dt);

    // The moving phases alone, for rooms outside a room set: one task per
    // room, `begin_step` of the active rooms, then one task per touching pair.
    void move(const std::vector<RoomHandle>& rooms, float dt);
    // The pairs the next pair phase would run, listed as `move` lists them.
    void build_pairs(const std::vector<RoomHandle>& rooms);
    const std::vector<std::pair<Object_c*, Object_c*>>& pairs() const { return pair_list; }

    // Pairs listed in the last step; 0 after a step in which the world stood.
    int32_t pair_count() const { return pairs_this_step; }
    // Whether moving objects are tested against each other (the overlay
    // build's F6 turns it off); fixed partners are always tested.
    bool moving_pairs = true;

  private:
    void run_room_tasks(const std::vector<RoomHandle>& rooms, float dt);
    void run_pair_tasks(const std::vector<RoomHandle>& rooms, float dt);

    TaskManager_c& tasks;
    std::vector<std::pair<Object_c*, Object_c*>> pair_list;
    int32_t pairs_this_step = 0;
};
