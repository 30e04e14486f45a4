#include "actors/object_id.h"

#include "tasks/mutex.h"

namespace {
// Built on first use, so an id taken during static initialisation still finds it.
Mutex_c& id_lock() {
    static Mutex_c lock;
    return lock;
}
int32_t last_id = 0; // guarded by id_lock()
} // namespace

int32_t next_object_id() {
    ScopedLock guard(id_lock());
    return ++last_id;
}
