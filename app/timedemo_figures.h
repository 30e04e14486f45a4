// What a timedemo prints: the frame rate and its lows, the worst frame, and
// where the main thread's time went per frame. Computed once at the end from
// every frame's split; pure arithmetic, so a test can give it any frames.
#pragma once

#include <span>
#include <string>
#include <vector>

// One frame of the main thread, in milliseconds, cut where the frame
// profiler marks: the game's update, the game's draw (queuing vertices), the
// renderer replaying them into GL (submission), the buffer swap with the
// events polled after it (where the driver finishes rasterising), and the
// rest (the frame's task barrier and the wait for the job thread's rooms).
struct FrameSplit {
    double update_ms = 0.0;
    double draw_ms = 0.0;
    double submit_ms = 0.0;
    double swap_ms = 0.0;
    double other_ms = 0.0;

    double total_ms() const { return update_ms + draw_ms + submit_ms + swap_ms + other_ms; }
    // The game's own work: what a faster driver would not shorten.
    double own_ms() const { return update_ms + draw_ms + submit_ms; }
};

struct TimedemoFigures {
    int frames = 0;
    double wall_seconds = 0.0;
    double mean_fps = 0.0;
    double low_1_fps = 0.0;  // the slowest 1 % of frames
    double low_01_fps = 0.0; // the slowest 0.1 %
    double worst_ms = 0.0;
    // Means per frame.
    double update_ms = 0.0;
    double draw_ms = 0.0;
    double submit_ms = 0.0;
    double swap_ms = 0.0;
    double other_ms = 0.0;
    // The 99th percentile of the game's own work per frame.
    double own_p99_ms = 0.0;
};

// The frame rate of the slowest `fraction` of the frames: as many frames as
// that fraction of the count, rounded up and at least one, divided by the
// time they took together. 0 without frames.
double low_fps(std::span<const double> frame_ms, double fraction);

// The nearest-rank percentile (0 < percent <= 100): the smallest value with at
// least `percent` % of the values at or below it. 0 without values.
double percentile(std::span<const double> values, double percent);

TimedemoFigures summarise_timedemo(std::span<const FrameSplit> frames, double wall_seconds);

// One line for people, without a line feed.
std::string timedemo_text(const TimedemoFigures& figures);
// One JSON object on one line, without a line feed.
std::string timedemo_json(const TimedemoFigures& figures);
