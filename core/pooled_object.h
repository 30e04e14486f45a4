// A base for the classes whose objects are made during a step (thrown
// bodies, effects): `new` and `delete` of them, and of every class derived
// from them, take and give back a slot of the process-wide pooled memory
// (core/pooled_memory.h) instead of going to the heap. `delete` through a
// base pointer still finds its way here, since the deleting destructor of
// the object's own class is the one that calls it, with the object's size.
#pragma once

#include <cstddef>

#include "core/pooled_memory.h"

class PooledObject_c {
  public:
    static void* operator new(std::size_t size) { return pooled_memory().allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        pooled_memory().deallocate(p, size);
    }
};
