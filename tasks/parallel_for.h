// A range job shared out over the task manager's workers: the indices
// [0, count) are cut into runs, the workers take all runs but the last, the
// calling thread runs the last itself and then waits for the rest. Every
// index runs exactly once, whatever the number of workers and however full
// the ring is (a run the ring refuses runs on the caller at once). Runs must
// not depend on each other's order; what they share they lock themselves.
// Main thread only, since it drains the scheduler.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "tasks/task_manager.h"

// Runs function(context, begin, end) over [0, count) and returns when all of
// it has run. Runs hold `grain` indices at least and there is at most one per
// thread (the workers and the caller): a job of fewer than two grains runs
// on the caller alone and wakes nobody.
template <typename Context>
void parallel_for(TaskManager_c& tasks, size_t count, size_t grain, Context& context,
                  RangeFunction<std::type_identity_t<Context>> function) {
    const size_t threads = static_cast<size_t>(tasks.worker_count()) + 1;
    const size_t runs = std::min(threads, count / std::max<size_t>(grain, 1));
    if (runs <= 1) {
        if (count > 0)
            function(context, 0, count);
        return;
    }
    size_t begin = 0;
    for (size_t run = 0; run + 1 < runs; ++run) {
        const size_t end = count * (run + 1) / runs;
        tasks.run_range(function, context, begin, end);
        begin = end;
    }
    function(context, begin, count);
    tasks.drain();
}
