// Keeps the frame loop from outrunning the display. Where the buffer swap
// waits for the display (vsync) a frame already lasts a whole refresh and the
// pacer asks for no wait at all; where it does not (a virtual X server, a
// driver with vsync off) the loop would otherwise draw hundreds of frames a
// second that nobody sees and burn a core on them. Main thread only.
#pragma once

#include <cstdint>

// The cap in frames a second: `max_fps` as the options hold it (-1, the
// default, follows the display; 0 means no cap; otherwise that many), with
// `display_hz` the display's refresh rate, 0 when unknown (then 60).
int32_t frame_cap(int32_t max_fps, int32_t display_hz);

class FramePacer_c {
  public:
    // `frames_per_second` 0 lifts the cap; `counts_per_second` is the clock's
    // resolution (performance_frequency()).
    FramePacer_c(int32_t frames_per_second, uint64_t counts_per_second);

    // A frame has been presented at `now` (clock counts): how many counts to
    // wait before the next one starts, 0 for none. A frame that took most of
    // a period (the swap waited for the display, or the frame is heavy) waits
    // for nothing; a late frame is never made up for by a burst of short ones.
    uint64_t wait_after_frame(uint64_t now);

    // wait_after_frame with the clock's present time, then that wait.
    void pace();

  private:
    uint64_t period = 0; // counts per frame, 0 without a cap
    uint64_t frame_start = 0;
    bool started = false;
};
