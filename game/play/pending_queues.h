// The three queues through which the world grows while rooms are being
// stepped: objects and blasts made by actors on worker tasks wait here until
// the next play update places them, on the main thread, between phases.
// Each queue has its own lock, so a blast never waits for a particle.
// Items come out in the order of their spawn keys (tasks/spawn_order.h), not
// in the order the tasks happened to push them: the same step places the
// same objects in the same order on any number of threads.
#pragma once

#include "actors/world_context.h"
#include "tasks/mutex.h"
#include "tasks/spawn_order.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class Object_c;

template <typename T> class LockedQueue {
  public:
    // Any thread.
    void push(const T& item) {
        SpawnKey key = next_spawn_key();
        ScopedLock hold(lock);
        items.push_back(Keyed{key, static_cast<uint32_t>(items.size()), item});
    }
    // Main thread: hands the queued items over in key order and leaves the
    // queue empty. The vectors keep their capacity for next time, so steady
    // play allocates nothing here.
    void take_all(std::vector<T>& out) {
        out.clear();
        taken.clear();
        {
            ScopedLock hold(lock);
            taken.swap(items);
        }
        // Keyless items (the main thread's) keep their arrival order; a
        // stable sort would do that too, but it takes a buffer from the heap.
        std::sort(taken.begin(), taken.end(), [](const Keyed& a, const Keyed& b) {
            return a.key < b.key || (!(b.key < a.key) && a.arrival < b.arrival);
        });
        for (const Keyed& entry : taken)
            out.push_back(entry.item);
    }
    bool empty() {
        ScopedLock hold(lock);
        return items.empty();
    }
    // Room for `count` items between two hand-overs, on both sides of the
    // swap. Main thread, between steps.
    void reserve(size_t count) {
        {
            ScopedLock hold(lock);
            items.reserve(count);
        }
        taken.reserve(count);
    }

  private:
    struct Keyed {
        SpawnKey key;
        uint32_t arrival;
        T item;
    };
    Mutex_c lock;
    std::vector<Keyed> items;
    std::vector<Keyed> taken; // main thread only
};

// What a frame's steps queue at most in a hard fight, with room to spare:
// eleven effects a bomb, sparks for every hit, a throw per character.
constexpr size_t PENDING_STATICS = 256;
constexpr size_t PENDING_MOVING = 64;
constexpr size_t PENDING_BLASTS = 32;

struct PendingQueues {
    // The queues keep their capacity, so a fight that stays within these
    // counts never grows them in a step.
    void reserve() {
        blasts.reserve(PENDING_BLASTS);
        statics.reserve(PENDING_STATICS);
        moving.reserve(PENDING_MOVING);
    }

    LockedQueue<BlastRecord> blasts;
    LockedQueue<Object_c*> statics; // effects: sparks, explosion particles
    LockedQueue<Object_c*> moving;  // thrown bodies
};
