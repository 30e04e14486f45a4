#include "game/play/play_view.h"

#include <algorithm>

namespace {

constexpr float GLIDE_SHARE = 0.25f;    // of the way to the target per step
constexpr float DRAG_PER_COUNT = 0.05f; // view units the dead hero's scene moves per mouse count
// The overlay build's debug camera.
constexpr float DEBUG_DRAG_PER_COUNT = -0.05f;
constexpr float DEBUG_ZOOM_PER_COUNT = 0.025f;
constexpr float DEBUG_ZOOM_LIMIT = -0.49f; // the closest the debug zoom may come
constexpr float ZOOM_OUT_STEP = 0.05f;
constexpr float ZOOM_OUT_MAX = 2.0f;

} // namespace

void PlayView::reset() {
    x_ = y_ = 0.0f;
    zoom_ = step_zoom_ = FULL_ZOOM;
    easing = 0.0f;
    target[0] = target[1] = 0.0f;
}

void PlayView::glide() {
    x_ += (target[0] - x_) * GLIDE_SHARE;
    y_ += (target[1] - y_) * GLIDE_SHARE;
    step_zoom_ = FULL_ZOOM;
}

void PlayView::aim_at(const Vec3& head, const ViewSize& size) {
    target[0] = head.x - size.width * 0.5f;
    target[1] = head.y - size.height * 0.5f;
}

void PlayView::drag(float dx, float dy) {
    x_ -= dx * DRAG_PER_COUNT;
    y_ -= dy * DRAG_PER_COUNT;
}

void PlayView::debug_drag(float dx, float dy, bool zooming) {
    x_ += dx * DEBUG_DRAG_PER_COUNT;
    if (zooming)
        zoom_ = step_zoom_ = std::max(zoom_ + dy * DEBUG_ZOOM_PER_COUNT, DEBUG_ZOOM_LIMIT);
    else
        y_ += dy * DEBUG_DRAG_PER_COUNT;
}

// The zoom-out moves once per frame, not scaled by time. Its steps snap to
// the ends so that float error can neither overshoot 2 nor leave the view a
// step short of normal when debug mode is left.
void PlayView::end_frame(float dt, bool hero_alive, bool debug) {
    if (overlay_build) {
        if (debug) {
            if (zoom_out_ < ZOOM_OUT_MAX) {
                zoom_out_ += ZOOM_OUT_STEP;
                if (zoom_out_ > ZOOM_OUT_MAX - ZOOM_OUT_STEP / 2)
                    zoom_out_ = ZOOM_OUT_MAX;
            }
        } else if (zoom_out_ > 0.0f) {
            zoom_out_ -= ZOOM_OUT_STEP;
            if (zoom_out_ < ZOOM_OUT_STEP / 2)
                zoom_out_ = 0.0f;
        }
    }
    if (debug)
        return;
    easing = hero_alive ? std::min(easing + dt, FULL_ZOOM) : std::max(easing - dt, 0.0f);
    zoom_ = step_zoom_ = easing;
}

ViewRect PlayView::rect(float zoom) const {
    return ViewRect{x_, y_, camera_margin(zoom, zoom_out_, overlay_build)};
}

void PlayView::activity_rect(const ViewSize& size, bool debug, Vec3& min, Vec3& max) const {
    const float x = x_, y = y_, z = step_zoom_;
    const float w = size.width, h = size.height;
    min = Vec3(x - w * z, y - h * z);
    max = Vec3(x + w + w * z, y + h + h * z);
    if (debug)
        return;
    const Vec3 centre = (min + max) * 0.5f;
    const Vec3 extent = max - min;
    min = centre - extent;
    max = centre + extent;
}
