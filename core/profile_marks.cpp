#include "core/profile_marks.h"

#include <atomic>

namespace ProfileMarks {

namespace {
std::atomic<Sink> current_sink{nullptr};
} // namespace

void install(Sink sink) {
    // Release pairs with the acquire in `mark`: a thread that sees the sink
    // also sees everything the app set up before installing it.
    current_sink.store(sink, std::memory_order_release);
}

bool installed() {
    return current_sink.load(std::memory_order_acquire) != nullptr;
}

namespace {
thread_local bool silent = false;
}

Silence::Silence() : was_silent(silent) {
    silent = true;
}

Silence::~Silence() {
    silent = was_silent;
}

void mark(int lane, uint32_t colour) {
    if (silent)
        return;
    Sink sink = current_sink.load(std::memory_order_acquire);
    if (sink != nullptr)
        sink(lane, colour);
}

} // namespace ProfileMarks
