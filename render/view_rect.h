// What the camera shows, as the drawing code hands it to the renderer: the
// base view's top-left corner in the world and the margin widened around it.
// The renderer keeps no camera of its own; the Play screen owns its view
// (game/play/play_view.h) and passes it in at draw time, and anything that
// must find the world point under a pointer (aiming, the bots, the HUD's
// arrow) asks these pure functions with the same view. No state; any thread.
#pragma once

#include "core/vec3.h"
#include "render/projection.h"

struct ViewRect {
    float x = 0.0f; // top-left corner of the base view, in world units
    float y = 0.0f;
    // Margin around the base view on every side, in view sizes (see
    // camera_margin): at 0.5 the screen covers twice the base view.
    float margin = 0.5f;
    bool operator==(const ViewRect&) const = default;
};

// The gluOrtho2D extents of `view` for a base view of `size`.
ProjectionExtents view_extents(const ViewRect& view, const ViewSize& size);

// The world point drawn under a pointer at (x, y) of the screen, in the
// screen projection's units (0 ... size.width across): with the margin a
// unit of screen covers more than a unit of world.
Vec3 world_under_pointer(const ViewRect& view, const ViewSize& size, float x, float y);

// Where on the screen, in the same units, a world point is drawn.
Vec3 pointer_over_world(const ViewRect& view, const ViewSize& size, const Vec3& world);

// The world the screen shows through `view`: its top-left and bottom-right corners.
inline void world_on_screen(const ViewRect& view, const ViewSize& size, Vec3& min, Vec3& max) {
    min = world_under_pointer(view, size, 0.0f, 0.0f);
    max = world_under_pointer(view, size, size.width, size.height);
}
