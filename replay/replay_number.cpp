/*
 * Parses numbers from a bounded span of replay text: each NumberReader_c method moves the shared
 * cursor `p` over what it reads and returns false, leaving `out` unchanged, when the text is not
 * an acceptable number. quoted_excerpt formats a span for error messages.
 */
#include "replay/replay_number.h"

#include <cmath>
#include <cstdlib>

namespace {

// Enough digits for any number a replay holds, few enough that int64_t cannot overflow.
constexpr int MAX_DIGITS = 12;
// The longest real "%.9g" writes ("-1.23456789e+09" and the like).
constexpr int MAX_REAL_LENGTH = 24;
constexpr size_t EXCERPT_LENGTH = 24;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool NumberReader_c::skip(char c) {
    if (p >= end || *p != c)
        return false;
    ++p;
    return true;
}

bool NumberReader_c::integer(int64_t low, int64_t high, int64_t& out) {
    // The sign is only looked for when `low` is negative, so "-5" read with low = 0 fails at the
    // '-' as a non-digit.
    const bool negative = low < 0 && skip('-');
    int64_t value = 0;
    int digits = 0;
    while (p < end && is_digit(*p)) {
        // Twelve digits reach at most 999999999999, far below the int64_t limit, so `value * 10`
        // cannot overflow before the range check.
        if (++digits > MAX_DIGITS)
            return false;
        value = value * 10 + (*p++ - '0');
    }
    if (digits == 0)
        return false;
    value = negative ? -value : value;
    if (value < low || value > high)
        return false;
    out = value;
    return true;
}

bool NumberReader_c::real(float limit, float& out) {
    char text[MAX_REAL_LENGTH + 1];
    int length = 0;
    while (p < end && (is_digit(*p) || *p == '-' || *p == '+' || *p == '.' || *p == 'e')) {
        if (length == MAX_REAL_LENGTH)
            return false;
        text[length++] = *p++;
    }
    if (length == 0)
        return false;
    // The span has no terminator, so the gathered characters are copied into `text` and terminated
    // for strtof.
    text[length] = '\0';
    char* stop = nullptr;
    const float value = std::strtof(text, &stop);
    // A `stop` short of the end means strtof took only a prefix, as with "1-2", and the number is
    // refused.
    if (stop != text + length || !std::isfinite(value) || std::fabs(value) > limit)
        return false;
    out = value;
    return true;
}

bool NumberReader_c::hex64(uint64_t& out) {
    uint64_t value = 0;
    for (int i = 0; i < 16; ++i) {
        if (p >= end)
            return false;
        const char c = *p++;
        if (is_digit(c))
            value = value << 4 | static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value << 4 | static_cast<uint64_t>(c - 'a' + 10);
        else
            return false;
    }
    out = value;
    return true;
}

std::string quoted_excerpt(const char* begin, const char* end) {
    std::string text = "\"";
    // The opening quote makes `text` one character long, so at most 24 characters are copied: a
    // 30-character span gives 24 characters, then "...".
    for (const char* c = begin; c < end && text.size() <= EXCERPT_LENGTH; ++c)
        text += (*c >= ' ' && *c <= '~') ? *c : '?';
    if (static_cast<size_t>(end - begin) > EXCERPT_LENGTH)
        text += "...";
    return text + "\"";
}
