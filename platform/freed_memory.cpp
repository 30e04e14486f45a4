#include "platform/freed_memory.h"

#include <malloc.h>

namespace {

// Above a frame's allocations at full screen (a few MiB) with room to
// spare; a heap that shrinks by more than this is still trimmed.
constexpr int KEPT_FREE_BYTES = 64 * 1024 * 1024;

} // namespace

void keep_freed_memory_for_reuse() {
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
}
