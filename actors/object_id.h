// The process-wide source of object ids. Characters take one at construction
// and stamp it on what they throw, so a thrown body knows its owner. Ids start
// at 1 and are never reused or reset, not even between levels.
#pragma once

#include <cstdint>

// The next id: 1 on the first call of the run, then 2, 3, ...
// Any thread; serialised by the counter's own lock.
int32_t next_object_id();
