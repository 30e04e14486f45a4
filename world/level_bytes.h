// Byte-level helpers shared by the level readers. Every position is an offset
// into a LevelText and never goes past its count.
#pragma once

#include <cstdint>
#include <cstring>

#include "world/level_text.h"

namespace level_bytes {

inline bool is_printable(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

inline bool is_white_space(uint8_t byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// A text without bytes reads as empty, whatever count it claims.
inline int32_t usable_count(const LevelText& text) {
    return (text.bytes != nullptr && text.count > 0) ? text.count : 0;
}

// The offset just after the line feed that ends the line holding `pos`, or the
// count when the text ends first.
inline int32_t next_line(const LevelText& text, int32_t pos) {
    const int32_t count = usable_count(text);
    if (pos >= count) {
        return count;
    }
    const void* feed = std::memchr(text.bytes + pos, '\n', static_cast<size_t>(count - pos));
    if (feed == nullptr) {
        return count;
    }
    return static_cast<int32_t>(static_cast<const uint8_t*>(feed) - text.bytes) + 1;
}

// The decimal number whose digits start at `pos`; stops at the first other
// byte or the end of the text. Too many digits saturate instead of wrapping.
inline int32_t read_decimal(const LevelText& text, int32_t pos) {
    const int32_t count = usable_count(text);
    int64_t value = 0;
    for (; pos >= 0 && pos < count; ++pos) {
        const uint8_t byte = text.bytes[pos];
        if (byte < '0' || byte > '9') {
            break;
        }
        value = value * 10 + (byte - '0');
        if (value > INT32_MAX) {
            return INT32_MAX;
        }
    }
    return static_cast<int32_t>(value);
}

} // namespace level_bytes
