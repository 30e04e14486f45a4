/*
 * Times the main thread's frames for a timedemo against a steady clock. The marks come in order:
 * frame_begins, update_done, draw_done, submit_done, then frame_ends. A frame is kept only at the
 * next frame_begins, because its swap runs until then, so a last frame with no begin after it is
 * never counted.
 */
#include "app/timedemo.h"

#include "app/game_replay.h"

#include <cstdio>
#include <memory>

TimedemoClock_c::TimedemoClock_c(size_t expected_frames) {
    splits.reserve(expected_frames + 1);
}

double TimedemoClock_c::ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void TimedemoClock_c::frame_begins() {
    const Clock::time_point now = Clock::now();
    if (open) {
        // The swap is from the frame's end to now; the other time is from submission to the
        // frame's end.
        splits.push_back(FrameSplit{ms(begin, updated), ms(updated, drawn), ms(drawn, submitted),
                                    ms(ended, now), ms(submitted, ended)});
        last_close = now;
        open = false;
    }
    if (!started) {
        first_begin = now;
        // The wall time stays zero until the first frame closes.
        last_close = now;
        started = true;
    }
    begin = now;
}

void TimedemoClock_c::update_done() {
    updated = Clock::now();
}

void TimedemoClock_c::draw_done() {
    drawn = Clock::now();
}

void TimedemoClock_c::submit_done() {
    submitted = Clock::now();
}

void TimedemoClock_c::frame_ends() {
    ended = Clock::now();
    open = true;
}

double TimedemoClock_c::wall_seconds() const {
    return ms(first_begin, last_close) / 1000.0;
}

bool timedemo_playable(const char* path, LevelText file_level, std::string& error) {
    // The replay is loaded only to learn whether it can be; it is thrown away afterwards.
    auto replay = std::make_unique<GameReplay_c>();
    return replay->load(path, file_level, error);
}

bool write_frame_times(const char* path, const std::vector<FrameSplit>& frames) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    std::fputs("# total update draw submit swap other (ms)\n", file);
    for (const FrameSplit& f : frames)
        std::fprintf(file, "%.4f %.4f %.4f %.4f %.4f %.4f\n", f.total_ms(), f.update_ms, f.draw_ms,
                     f.submit_ms, f.swap_ms, f.other_ms);
    return std::fclose(file) == 0;
}
