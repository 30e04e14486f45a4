// View and projection arithmetic of the renderer as pure functions: how a
// window size becomes the base view in world units, and the extents handed to
// gluOrtho2D / gluPerspective for the screen, camera and perspective
// projections. No state; safe on any thread.
#pragma once

// The base view in world units: at least 16 x 10, the longer side grown to the
// window's shape.
struct ViewSize {
    float width = 16.0f;
    float height = 10.0f;
};

// Arguments of gluOrtho2D, in its order.
struct ProjectionExtents {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

// Arguments of gluPerspective, in its order.
struct PerspectiveParams {
    float fovy_degrees = 45.0f;
    float aspect = 1.0f;
    float z_near = 1.0f;
    float z_far = 100.0f;
};

constexpr float VIEW_BASE_WIDTH = 16.0f;
constexpr float VIEW_BASE_HEIGHT = 10.0f;
// The deepest zoom-in the overlay build lets the camera reach: 2 % of the view.
constexpr float CAMERA_MARGIN_MIN = -0.49f;

// Fits a 16:10 box to the window; the side that has room to spare grows.
// Both sizes must be positive.
ViewSize fit_view(int width, int height);

// Screen space: origin top-left, y downwards, view_w x view_h units.
ProjectionExtents screen_projection(float view_w, float view_h);

// The margin s added around the base view on every side, in view sizes. Only
// the overlay build has the debug zoom-out and the limit on zooming in.
float camera_margin(float zoom, float zoom_out, bool overlay_build);

// The base view at (camera_x, camera_y) widened by `margin` times its size on
// each side; y still grows downwards.
ProjectionExtents camera_projection(float camera_x, float camera_y, float view_w, float view_h,
                                    float margin);

PerspectiveParams perspective_projection(float view_w, float view_h);
