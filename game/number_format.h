// Numbers for the HUD and the overlay: "%d" with a comma every three digits
// from the right ("-1,234"). Results live in one of eight rotating buffers, so
// up to eight can appear in one formatted line. Main thread only.
#pragma once

#include <cstdint>

const char* format_number(int32_t value);

// The level clock as "%02d:%02d.%03d" (minutes, seconds, milliseconds), into `out`.
void format_level_clock(float seconds, char* out, int out_size);
