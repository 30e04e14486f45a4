/*
 * Maps screen positions to world points and back through camera_projection's extents; the two
 * linear maps undo each other.
 */
#include "render/view_rect.h"

ProjectionExtents view_extents(const ViewRect& view, const ViewSize& size) {
    return camera_projection(view.x, view.y, size.width, size.height, view.margin);
}

Vec3 world_under_pointer(const ViewRect& view, const ViewSize& size, float x, float y) {
    const ProjectionExtents e = view_extents(view, size);
    // Example: extents -50 to 150, width 100, x 50 gives -50 + 0.5 * 200 = 50.
    return Vec3(e.left + x / size.width * (e.right - e.left),
                e.top + y / size.height * (e.bottom - e.top));
}

Vec3 pointer_over_world(const ViewRect& view, const ViewSize& size, const Vec3& world) {
    const ProjectionExtents e = view_extents(view, size);
    return Vec3((world.x - e.left) / (e.right - e.left) * size.width,
                (world.y - e.top) / (e.bottom - e.top) * size.height);
}
