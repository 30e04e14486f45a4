#include "app/frame_pacer.h"

#include "platform/clock.h"

int32_t frame_cap(int32_t max_fps, int32_t display_hz) {
    if (max_fps >= 0)
        return max_fps;
    return display_hz > 0 ? display_hz : 60;
}

FramePacer_c::FramePacer_c(int32_t frames_per_second, uint64_t counts_per_second) {
    if (frames_per_second > 0)
        period = counts_per_second / static_cast<uint64_t>(frames_per_second);
}

uint64_t FramePacer_c::wait_after_frame(uint64_t now) {
    if (period == 0)
        return 0;
    if (!started || now < frame_start) {
        started = true;
        frame_start = now;
        return 0;
    }
    // Three quarters of a period: a swap that waited for the display lands
    // near a whole period even when the display's true rate is a little off
    // the one it reports, and such a frame must not wait again (its wait
    // would push every later frame past its refresh).
    if ((now - frame_start) * 4 >= period * 3) {
        frame_start = now;
        return 0;
    }
    frame_start += period;
    return frame_start - now;
}

void FramePacer_c::pace() {
    uint64_t wait = wait_after_frame(performance_counter());
    if (wait > 0)
        sleep_counts(wait);
}
