// A door into an object's point masses and kind for tests only: a test poses a figure
// or a body in one line where a game would need many steps to reach the
// pose. The game's own folders have no such door; they read point_masses()
// and move points only through an object's named operations.
#pragma once

#include <cstdint>
#include <span>

#include "actors/object.h"

class ObjectTestAccess {
  public:
    static std::span<PointMass> points(Object_c& o) {
        return {o.points.get(), static_cast<size_t>(o.point_count)};
    }
    static void drop_links(Object_c& o) { o.link_count = 0; }
    static void set_kind(Object_c& o, int32_t kind) { o.kind = kind; }
};

inline std::span<PointMass> points_of(Object_c& o) {
    return ObjectTestAccess::points(o);
}
inline std::span<const PointMass> points_of(const Object_c& o) {
    return o.point_masses();
}
// A class sets its kind when it is made, and the level makes a figure the
// hero; a test makes any object of any kind.
inline void set_kind_of(Object_c& o, int32_t kind) {
    ObjectTestAccess::set_kind(o, kind);
}
inline int32_t point_count_of(const Object_c& o) {
    return static_cast<int32_t>(o.point_masses().size());
}
// The points go on without their links (the count only: the links stay allocated).
inline void drop_links(Object_c& o) {
    ObjectTestAccess::drop_links(o);
}
