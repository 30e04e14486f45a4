// Whether the scheduler and the locks leave marks on the frame profiler's
// lanes. Only the overlay build has the profiler; its switch never changes
// after start-up, so any thread may read it without a lock.
#pragma once

#include "app/app_options.h"

namespace tasks_detail {

inline bool profiler_marks_on() {
    return app_options.overlay() && app_options.profiling != 0;
}

} // namespace tasks_detail
