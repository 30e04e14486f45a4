#include "app/timer.h"

#include "platform/clock.h"

Timer_c::Timer_c() {
    uint64_t frequency = performance_frequency();
    // Without a usable frequency the counter's raw units stand in for milliseconds.
    ms_per_tick = frequency != 0 ? 1000.0 / static_cast<double>(frequency) : 1.0;
    start = performance_counter();
}

void Timer_c::reset() {
    start = performance_counter();
}

double Timer_c::elapsed_ms() const {
    return static_cast<double>(performance_counter() - start) * ms_per_tick;
}
