/*
 * Turns the kept frame splits into the printed figures and formats them two ways.
 * summarise_timedemo copies each frame's total and own time into two lists. It takes the lows and
 * the worst frame from the totals and the 99th percentile from the own times, and it averages each
 * part of the split. fields lists each figure once, so the text line and the JSON object carry the
 * same figures in the same order with the same decimals.
 */
#include "app/timedemo_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

std::vector<double> sorted(std::span<const double> values) {
    std::vector<double> copy(values.begin(), values.end());
    std::sort(copy.begin(), copy.end());
    return copy;
}

template <typename Part> double mean_of(std::span<const FrameSplit> frames, Part part) {
    double sum = 0.0;
    for (const FrameSplit& frame : frames)
        sum += part(frame);
    // Without frames the mean is 0, not a division by zero.
    return frames.empty() ? 0.0 : sum / static_cast<double>(frames.size());
}

} // namespace

double low_fps(std::span<const double> frame_ms, double fraction) {
    if (frame_ms.empty())
        return 0.0;
    std::vector<double> slowest = sorted(frame_ms);
    // Reversed, so the slowest frames come first.
    std::reverse(slowest.begin(), slowest.end());
    // For 1000 frames at 0.01 this is ceil(10) = 10 slowest frames; if those took 200 ms together,
    // the result is 1000 * 10 / 200 = 50 fps. For 50 frames at 0.001, ceil(0.05) is 1, so the
    // single slowest frame counts.
    const auto wanted =
        static_cast<size_t>(std::ceil(fraction * static_cast<double>(slowest.size())));
    const size_t count = std::clamp<size_t>(wanted, 1, slowest.size());
    double sum_ms = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum_ms += slowest[i];
    // If every counted frame took zero time, the result is 0 rather than infinite.
    return sum_ms > 0.0 ? 1000.0 * static_cast<double>(count) / sum_ms : 0.0;
}

double percentile(std::span<const double> values, double percent) {
    if (values.empty())
        return 0.0;
    std::vector<double> order = sorted(values);
    // For 200 values at 99 the rank is ceil(198) = 198, so the result is order[197], the 198th
    // smallest. The clamp keeps a rank of 0 at the first value.
    const auto rank =
        static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(order.size())));
    return order[std::clamp<size_t>(rank, 1, order.size()) - 1];
}

TimedemoFigures summarise_timedemo(std::span<const FrameSplit> frames, double wall_seconds) {
    TimedemoFigures figures;
    figures.frames = static_cast<int>(frames.size());
    figures.wall_seconds = wall_seconds;
    if (frames.empty())
        return figures;
    std::vector<double> totals;
    std::vector<double> own;
    totals.reserve(frames.size());
    own.reserve(frames.size());
    for (const FrameSplit& frame : frames) {
        totals.push_back(frame.total_ms());
        own.push_back(frame.own_ms());
    }
    // The mean comes from the wall time, not from the summed splits, and is 0 when no time passed.
    figures.mean_fps = wall_seconds > 0.0 ? static_cast<double>(frames.size()) / wall_seconds : 0.0;
    figures.low_1_fps = low_fps(totals, 0.01);
    figures.low_01_fps = low_fps(totals, 0.001);
    // The list is not empty here, because empty frames returned above.
    figures.worst_ms = *std::max_element(totals.begin(), totals.end());
    figures.update_ms = mean_of(frames, std::mem_fn(&FrameSplit::update_ms));
    figures.draw_ms = mean_of(frames, std::mem_fn(&FrameSplit::draw_ms));
    figures.submit_ms = mean_of(frames, std::mem_fn(&FrameSplit::submit_ms));
    figures.swap_ms = mean_of(frames, std::mem_fn(&FrameSplit::swap_ms));
    figures.other_ms = mean_of(frames, std::mem_fn(&FrameSplit::other_ms));
    figures.own_p99_ms = percentile(own, 99.0);
    return figures;
}

namespace {

// Each figure once: its JSON name, its decimals, and how the line for people
// names it after the number.
struct Field {
    const char* json;
    int decimals;
    const char* text;
    double value;
};

std::vector<Field> fields(const TimedemoFigures& f) {
    return {{"frames", 0, "frames", static_cast<double>(f.frames)},
            {"wall_seconds", 4, "s", f.wall_seconds},
            {"mean_fps", 2, "fps mean", f.mean_fps},
            {"low_1_fps", 2, "fps 1% low", f.low_1_fps},
            {"low_01_fps", 2, "fps 0.1% low", f.low_01_fps},
            {"worst_frame_ms", 3, "ms worst frame", f.worst_ms},
            {"update_ms", 4, "ms update", f.update_ms},
            {"draw_ms", 4, "ms draw", f.draw_ms},
            {"submit_ms", 4, "ms GL submission", f.submit_ms},
            {"swap_ms", 4, "ms swap", f.swap_ms},
            {"other_ms", 4, "ms other", f.other_ms},
            {"own_p99_ms", 4, "ms own work at the 99th percentile", f.own_p99_ms}};
}

std::string number(const Field& field) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", field.decimals, field.value);
    return text;
}

} // namespace

std::string timedemo_text(const TimedemoFigures& figures) {
    std::string line = "timedemo:";
    for (const Field& field : fields(figures))
        line += (line.size() > 9 ? ", " : " ") + number(field) + " " + field.text;
    return line;
}

std::string timedemo_json(const TimedemoFigures& figures) {
    std::string line;
    for (const Field& field : fields(figures))
        line += (line.empty() ? "{\"" : ",\"") + std::string(field.json) + "\":" + number(field);
    return line + "}";
}
