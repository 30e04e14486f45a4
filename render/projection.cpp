#include "render/projection.h"

#include <cstdint>

ViewSize fit_view(int width, int height) {
    ViewSize view;
    // Compared in integers so an exact 16:10 window never falls to the tall
    // branch through rounding; 64 bits so no window size can overflow.
    if (int64_t{width} * 10 >= int64_t{height} * 16) {
        view.height = VIEW_BASE_HEIGHT;
        view.width = static_cast<float>(width) * VIEW_BASE_HEIGHT / static_cast<float>(height);
    } else {
        view.width = VIEW_BASE_WIDTH;
        view.height = static_cast<float>(height) * VIEW_BASE_WIDTH / static_cast<float>(width);
    }
    return view;
}

ProjectionExtents screen_projection(float view_w, float view_h) {
    return {0.0f, view_w, view_h, 0.0f};
}

float camera_margin(float zoom, float zoom_out, bool overlay_build) {
    if (!overlay_build)
        return zoom;
    float s = (zoom_out + 1.0f) * zoom;
    // Below this the view would shrink to nothing and then turn inside out.
    if (s < CAMERA_MARGIN_MIN)
        s = CAMERA_MARGIN_MIN;
    return s;
}

ProjectionExtents camera_projection(float camera_x, float camera_y, float view_w, float view_h,
                                    float margin) {
    float mw = margin * view_w;
    float mh = margin * view_h;
    return {camera_x - mw, camera_x + view_w + mw, camera_y + view_h + mh, camera_y - mh};
}

PerspectiveParams perspective_projection(float view_w, float view_h) {
    return {45.0f, view_w / view_h, 1.0f, 100.0f};
}
