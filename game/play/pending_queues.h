// The three queues through which the world grows while rooms are being
// stepped: objects and blasts made by actors on worker tasks wait here until
// the next play update places them, on the main thread, between phases.
// Each queue has its own lock, so a blast never waits for a particle.
#pragma once

#include "actors/world_context.h"
#include "tasks/mutex.h"

#include <vector>

class Object_c;

template <typename T> class LockedQueue {
  public:
    // Any thread.
    void push(const T& item) {
        ScopedLock hold(lock);
        items.push_back(item);
    }
    // Main thread: hands the queued items over and leaves the queue empty.
    // The caller's vector keeps its capacity for next time, so steady play
    // allocates nothing here.
    void take_all(std::vector<T>& out) {
        out.clear();
        ScopedLock hold(lock);
        out.swap(items);
    }
    bool empty() {
        ScopedLock hold(lock);
        return items.empty();
    }

  private:
    Mutex_c lock;
    std::vector<T> items;
};

struct PendingQueues {
    LockedQueue<BlastRecord> blasts;
    LockedQueue<Object_c*> statics; // effects: sparks, explosion particles
    LockedQueue<Object_c*> moving;  // thrown bodies
};
