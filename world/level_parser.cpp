/*
 * Reads a level text's first line and header lines by byte position, moving from line to line with
 * next_line. A header line is one whose second byte is a colon, and the header ends at the first
 * line that is not one. find_grid_start and parse_level_header walk the same lines, so the grid
 * starts where header parsing stops. Values after "K:", "S:" and "C:" are read as decimals; digit
 * keys collect messages.
 */
#include "world/level_parser.h"

#include "world/level_bytes.h"

using level_bytes::is_printable;
using level_bytes::next_line;
using level_bytes::read_decimal;
using level_bytes::usable_count;

namespace {

bool is_header_line(const LevelText& text, int32_t pos) {
    // The bound stops the read past the text; a position at the end gives false, which ends the
    // header walk.
    return pos + 1 < usable_count(text) && text.bytes[pos + 1] == ':';
}

// Message text runs to the first byte that is not printable. A backslash
// starts an escape: "n" or "N" then makes a line feed, another backslash starts
// the escape again, and any other byte is dropped with it, so a message can
// never hold a backslash.
void append_message(const LevelText& text, int32_t pos, std::string& message) {
    const int32_t count = usable_count(text);
    bool escape = false;
    for (; pos < count && is_printable(text.bytes[pos]); ++pos) {
        const char byte = static_cast<char>(text.bytes[pos]);
        if (escape) {
            // Only another backslash keeps the escape going, so "\\n" gives one line feed and "\x"
            // drops both bytes.
            escape = byte == '\\';
            if (byte == 'n' || byte == 'N') {
                message.push_back('\n');
            }
        } else if (byte == '\\') {
            escape = true;
        } else {
            message.push_back(byte);
        }
    }
}

void read_header_line(const LevelText& text, int32_t pos, LevelInfo& info) {
    const uint8_t key = text.bytes[pos];
    const int32_t value = pos + 2;
    if (key >= '0' && key <= '9') {
        const size_t index = key - '0';
        // "3:" with no message before it grows the list to 4 entries, the gaps empty; a repeated
        // key appends to the same message.
        if (info.messages.size() <= index) {
            info.messages.resize(index + 1);
        }
        append_message(text, value, info.messages[index]);
        return;
    }
    switch (key) {
    case 'K':
        info.kill_target = read_decimal(text, value);
        break;
    case 'S':
        info.flags |= LEVEL_FLAG_SURVIVE;
        // "S" and "C" both write seconds, so the later line wins, while both flags stay set.
        info.seconds = read_decimal(text, value);
        break;
    case 'C':
        info.flags |= LEVEL_FLAG_CHASE;
        info.seconds = read_decimal(text, value);
        break;
    case 'D':
        info.flags |= LEVEL_FLAG_DEMO;
        break;
    case 'N':
        info.flags |= LEVEL_FLAG_PASSIVE_GUARDS;
        break;
    default: // an unknown key skips its line
        break;
    }
}

} // namespace

RoomSize parse_room_size(const LevelText& text) {
    const int32_t count = usable_count(text);
    RoomSize size;
    size.across = read_decimal(text, 0);
    int32_t pos = 0;
    // Skips A's own bytes, then the white space after them, to reach D.
    while (pos < count && !level_bytes::is_white_space(text.bytes[pos])) {
        ++pos;
    }
    while (pos < count && level_bytes::is_white_space(text.bytes[pos])) {
        ++pos;
    }
    size.down = read_decimal(text, pos);
    return size;
}

GridStart find_grid_start(const LevelText& text) {
    int32_t pos = next_line(text, 0);
    int32_t line = 2;
    while (is_header_line(text, pos)) {
        pos = next_line(text, pos);
        ++line;
    }
    GridStart start;
    // With no usable bytes the pointer is not offset, so a null text stays null.
    start.grid.bytes = usable_count(text) > 0 ? text.bytes + pos : text.bytes;
    start.grid.count = usable_count(text) - pos;
    start.line = line;
    return start;
}

LevelInfo parse_level_header(const LevelText& text) {
    LevelInfo info;
    for (int32_t pos = next_line(text, 0); is_header_line(text, pos); pos = next_line(text, pos)) {
        read_header_line(text, pos, info);
    }
    return info;
}

LevelObjective read_objective(const LevelText& text) {
    const LevelInfo info = parse_level_header(text);
    LevelObjective objective;
    objective.flags = info.flags;
    objective.seconds = static_cast<float>(info.seconds);
    objective.kill_target = info.kill_target;
    return objective;
}
