// The half-second fade between screens: a change of target darkens the
// screen from wherever the veil is, the screen switches at full black, and
// the new screen lightens. The old screen keeps running until the switch.
#pragma once

struct ScreenFade {
    float time = 0.0f; // clear at `duration`, black at 0
    float duration = 0.5f;
    bool fading_out = true;

    // Advances by dt. Returns true when the screen should switch now (the
    // fade-out reached black). `changing` says whether the target differs
    // from the current screen.
    bool update(float dt, bool changing) {
        if (fading_out) {
            if (duration > 0.0f) {
                time -= dt;
                if (time <= 0.0f) {
                    fading_out = false;
                    return true;
                }
            }
            return false;
        }
        if (time < duration) {
            time += dt;
            if (time > duration)
                time = duration;
        }
        fading_out = changing;
        return false;
    }

    // Opacity of the black veil, 0 ... 1.
    float veil_alpha() const {
        float alpha = 1.0f - time / duration;
        return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    }
    bool veil_shown() const { return time < duration; }
};
