// "-timedemo FILE": a recorded run played as fast as frames can be made, each
// frame one 60th of a second of game time, and the figures of every frame
// kept: the main thread's time cut where the frame profiler marks it
// (update, draw, GL submission, the swap after the frame, the rest). The
// clock is read in every program, not only in the profiling one. Main thread.
#pragma once

#include "app/timedemo_figures.h"
#include "world/level_text.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class TimedemoClock_c {
  public:
    // Room for `expected_frames` frames, so that keeping them allocates nothing.
    explicit TimedemoClock_c(size_t expected_frames);

    // A frame starts: the one before it, swapped since, is complete.
    void frame_begins();
    void update_done();
    void draw_done();
    void submit_done();
    // The frame's own part is over; the swap and the events follow.
    void frame_ends();

    // The complete frames so far, and the wall time from the first one's
    // start to the last one's end.
    const std::vector<FrameSplit>& frames() const { return splits; }
    double wall_seconds() const;

  private:
    using Clock = std::chrono::steady_clock;
    static double ms(Clock::time_point from, Clock::time_point to);

    std::vector<FrameSplit> splits;
    Clock::time_point first_begin{};
    Clock::time_point last_close{};
    Clock::time_point begin{}, updated{}, drawn{}, submitted{}, ended{};
    bool open = false; // a frame has ended and waits for its swap to be counted
    bool started = false;
};

// Whether the recording at `path` can be played here (the replay reader's
// checks and bounds); the reason when not.
bool timedemo_playable(const char* path, LevelText file_level, std::string& error);

// One line per frame: its total, update, draw, submission, swap and other
// times in milliseconds. False when the file cannot be written.
bool write_frame_times(const char* path, const std::vector<FrameSplit>& frames);
