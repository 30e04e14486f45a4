// The Play screen's view: where the camera stands and where it heads, how
// wide it shows the world, and the rectangles that follow from that. The
// session owns one and changes it in fixed places: each world step glides
// it, the end of the play update aims it at the hero, a drag moves it, and
// the end of every frame eases its zoom. Everything that needs the camera
// reads it from here: the rooms' activity, the hero's aim, the bots'
// pointer, the HUD's exit arrow and the drawing, which hands it to the
// renderer. Main thread only.
#pragma once

#include "core/vec3.h"
#include "render/projection.h"
#include "render/view_rect.h"

class PlayView {
  public:
    // The margin the play view widens to while the hero lives.
    static constexpr float FULL_ZOOM = 0.5f;

    // Only the overlay build has the debug zoom-out and the limit on zooming in.
    explicit PlayView(bool overlay_build) : overlay_build(overlay_build) {}

    // As a new game has it: at the world's origin, widened, the zoom's
    // easing back at its start (the debug zoom-out is left as it is).
    void reset();
    // One world step: a quarter of the way to the target, and the steps and
    // the rooms see the full margin at once (see step_zoom).
    void glide();
    // Where the view heads: the hero's head in the middle of a base view of `size`.
    void aim_at(const Vec3& head, const ViewSize& size);
    // A dead hero's scene dragged by the mouse, by `dx`, `dy` counts.
    void drag(float dx, float dy);
    // The overlay build's debug camera: the left button moves the view, the
    // right moves it across and zooms with the vertical motion.
    void debug_drag(float dx, float dy, bool zooming);
    // The end of every frame, whatever the screen: the view widens while the
    // hero lives and closes in on a dead one over half a second (not in debug
    // mode, where the debug drag owns the zoom); the overlay build's
    // zoom-out opens while debug mode is on and closes after.
    void end_frame(float dt, bool hero_alive, bool debug);

    float x() const { return x_; }
    float y() const { return y_; }
    float target_x() const { return target[0]; }
    float target_y() const { return target[1]; }
    // The margin the screen shows, in view sizes.
    float zoom() const { return zoom_; }
    float step_zoom() const { return step_zoom_; }
    // The overlay build's debug zoom-out, 0 ... 2.
    float zoom_out() const { return zoom_out_; }

    // What the screen shows, between frames: the drawing, the HUD and the bots.
    ViewRect shown() const { return rect(zoom_); }
    // What a world step aims through and the hero's snapshot sees.
    ViewRect stepped() const { return rect(step_zoom_); }
    // The rectangle whose rooms are active: the stepped view, doubled about
    // its centre outside debug mode so rooms exist well beyond the screen.
    // The debug zoom-out does not widen it: the debug view shows the
    // rectangle's edges from further out.
    void activity_rect(const ViewSize& size, bool debug, Vec3& min, Vec3& max) const;

  private:
    ViewRect rect(float zoom) const;

    const bool overlay_build;
    float x_ = 0.0f; // top-left corner of the base view, in world units
    float y_ = 0.0f;
    float target[2] = {0.0f, 0.0f};
    float zoom_ = FULL_ZOOM;
    // What the world steps, the aim and the rooms' activity read. A step's
    // glide puts it at the full margin while the shown zoom eases there over
    // the first half second of a level and closes in after a death; the
    // frame's end brings it back to the shown zoom. They stay two values:
    // made one, the rooms kept running around the hero (and so the runs the
    // tests keep) would change in those moments.
    float step_zoom_ = FULL_ZOOM;
    float easing = 0.0f; // 0 ... FULL_ZOOM: the shown zoom outside debug mode
    float zoom_out_ = 0.0f;
};
