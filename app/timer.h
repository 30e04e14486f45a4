// The frame clock: milliseconds since the last reset, read and reset once per
// frame by the shell. Main thread only.
#pragma once

#include <cstdint>

class Timer_c {
  public:
    Timer_c();
    void reset();
    double elapsed_ms() const;

    double ms_per_tick = 1.0;
    uint64_t start = 0;
};
