#include "platform/clock.h"

#include <chrono>

// steady_clock needs no display or SDL start-up, so the headless tests and
// tools share the game's clock.
uint64_t performance_counter() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

uint64_t performance_frequency() {
    using period = std::chrono::steady_clock::period;
    return static_cast<uint64_t>(period::den / period::num);
}

uint32_t tick_count() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
