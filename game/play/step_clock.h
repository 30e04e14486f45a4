// The play update's fixed-step clock: frame time goes into an accumulator,
// and whole steps of 1/60 s come out, at most five per frame. Time beyond
// that is dropped, so a slow machine sees the game slow down rather than
// spiral into ever longer frames. Slow motion feeds the accumulator at 0.4.
#pragma once

constexpr float STEP_SECONDS = 1.0f / 60.0f;
constexpr int MAX_STEPS_PER_FRAME = 5;
constexpr float SLOW_MOTION_FACTOR = 0.4f;

struct StepClock {
    float accumulator = 0.0f; // seconds not yet simulated
    int steps_run = 0;        // steps this frame
    int steps_wanted = 0;     // steps the frame's time called for, dropped ones included
    float frame_dt = 0.0f;    // the frame's step time in seconds

    // Starts a frame of `seconds` (already 1/60 when single-stepping).
    void begin_frame(float seconds, bool slow_motion, bool extra_slow) {
        frame_dt = seconds;
        steps_run = 0;
        steps_wanted = 0;
        accumulator += seconds * (slow_motion ? SLOW_MOTION_FACTOR : 1.0f) *
                       (extra_slow ? SLOW_MOTION_FACTOR : 1.0f);
        stepping = accumulator > STEP_SECONDS;
    }

    // True while another step should run this frame; takes the step's time.
    bool next_step() {
        if (!stepping || steps_run >= MAX_STEPS_PER_FRAME || !(accumulator > STEP_SECONDS))
            return false;
        accumulator -= STEP_SECONDS;
        ++steps_run;
        ++steps_wanted;
        return true;
    }

    // After the loop: what the frame could not simulate is dropped.
    void drop_excess() {
        while (accumulator > STEP_SECONDS) {
            accumulator -= STEP_SECONDS;
            ++steps_wanted;
        }
    }

  private:
    bool stepping = false;
};
