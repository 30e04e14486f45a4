/*
 * Formats integers with a comma every three digits into a ring of eight static buffers, and writes
 * the level clock into a buffer the caller supplies.
 */
#include "game/number_format.h"

#include <cstdio>
#include <cstring>

const char* format_number(int32_t value) {
    static char buffers[8][16];
    static int next = 0;
    char* out = buffers[next];
    // The ninth call reuses the first call's buffer, so a returned pointer stays valid only
    // through the next seven calls.
    next = (next + 1) % 8;

    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", value);
    int length = static_cast<int>(std::strlen(digits));
    int sign = digits[0] == '-' ? 1 : 0;
    int digit_count = length - sign;
    int o = 0;
    if (sign)
        out[o++] = '-';
    for (int i = 0; i < digit_count; ++i) {
        // A comma goes before each digit that starts a group of three counted from the right: for
        // 1234567, digit_count is 7 and commas land before i 1 and 4, giving "1,234,567".
        if (i > 0 && (digit_count - i) % 3 == 0)
            out[o++] = ',';
        out[o++] = digits[sign + i];
    }
    out[o] = '\0';
    return out;
}

void format_level_clock(float seconds, char* out, int out_size) {
    int minutes = static_cast<int>(seconds / 60.0f);
    int whole_seconds = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
    int milliseconds = static_cast<int>(seconds * 1000.0f) % 1000;
    std::snprintf(out, static_cast<size_t>(out_size), "%02d:%02d.%03d", minutes, whole_seconds,
                  milliseconds);
}
