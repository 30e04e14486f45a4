/*
 * Keeps a best run's poses in a vector sized at construction. The making thread fills them in
 * order with next_pose and publish, and readers search only the first ready_count poses by step,
 * which assumes the poses arrive in rising step order.
 */
#include "game/play/ghost_track.h"

#include <algorithm>

GhostTrack_c::GhostTrack_c(int32_t level, size_t capacity) : level_(level), poses(capacity) {}

GhostPose* GhostTrack_c::next_pose() {
    return filled < poses.size() ? &poses[filled] : nullptr;
}

void GhostTrack_c::publish() {
    // Past capacity the call does nothing, so ready never exceeds the room the vector holds.
    if (filled < poses.size())
        ready.store(++filled, std::memory_order_release);
}

const GhostPose* GhostTrack_c::pose(size_t index) const {
    return index < ready_count() ? &poses[index] : nullptr;
}

const GhostPose* GhostTrack_c::pose_at(int64_t step) const {
    const size_t count = ready_count();
    if (count == 0)
        return nullptr;
    const auto begin = poses.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    // The first pose made after `step`; the one before it is the ghost's now.
    const auto after = std::upper_bound(
        begin, end, step, [](int64_t at, const GhostPose& pose) { return at < pose.step; });
    if (after == begin)
        return nullptr;
    // A step past the last pose of a finished track hides the ghost, while an unfinished track
    // keeps showing its last pose until more arrive.
    if (after == end && finished() && step > (after - 1)->step)
        return nullptr;
    return &*(after - 1);
}
