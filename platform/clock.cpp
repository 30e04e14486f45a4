#include "platform/clock.h"

#include <chrono>
#include <thread>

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

void sleep_counts(uint64_t counts) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + Clock::duration(static_cast<Clock::rep>(counts));
    // Longer than the usual late wake-up under load, short enough that the
    // yielding costs little: at 60 frames a second, about 1 % of a core.
    constexpr auto YIELD_SPAN = std::chrono::microseconds(200);
    if (deadline - Clock::now() > YIELD_SPAN)
        std::this_thread::sleep_until(deadline - YIELD_SPAN);
    while (Clock::now() < deadline)
        std::this_thread::yield();
}
