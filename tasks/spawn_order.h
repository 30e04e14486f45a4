// Where a new object or blast came from, so that what worker tasks queue in
// whatever order they finish can be placed in the order the tasks have in the
// step. The task that runs an object opens a SpawnOrigin naming the object's
// place in the step (which step, which phase, which room or pair, which
// object); every queued item takes the thread's origin and the next number in
// it. Outside any origin (the main thread) the key is zero, and a stable sort
// keeps such items in the order they came.
#pragma once

#include <cstdint>

struct SpawnKey {
    uint64_t origin = 0;
    uint32_t sequence = 0;
    friend bool operator<(const SpawnKey& a, const SpawnKey& b) {
        return a.origin != b.origin ? a.origin < b.origin : a.sequence < b.sequence;
    }
};

// While it lives, queued items made on this thread carry `origin`; origins nest.
class SpawnOrigin {
  public:
    explicit SpawnOrigin(uint64_t origin);
    ~SpawnOrigin();
    SpawnOrigin(const SpawnOrigin&) = delete;
    SpawnOrigin& operator=(const SpawnOrigin&) = delete;

  private:
    uint64_t previous_origin;
    uint32_t previous_sequence;
};

// The thread's origin and the next sequence number within it. Any thread.
SpawnKey next_spawn_key();
