// The first line ("6 3") and the header lines ("0:text", "K:4", "S:30", ...).
#include "world/level_check_parts.h"

#include "world/level_bytes.h"
#include "world/level_parser.h"

using level_bytes::next_line;

namespace {

bool is_digit(uint8_t byte) {
    return byte >= '0' && byte <= '9';
}
bool is_blank(uint8_t byte) {
    return byte == ' ' || byte == '\t';
}

// The end of the line that starts at `pos`: its line feed, or the text's end.
int32_t line_end(const LevelText& text, int32_t pos) {
    // When next_line's result follows a line feed, the end is that line feed; on a last line with
    // no line feed it is next_line's result itself. A carriage return therefore stays inside the
    // range, and each caller skips it on its own.
    const int32_t next = next_line(text, pos);
    return next > pos && text.bytes[next - 1] == '\n' ? next - 1 : next;
}

// Bytes of the line from `pos` to `end` other than blanks and a closing carriage return.
int32_t first_stray_byte(const LevelText& text, int32_t pos, int32_t end) {
    // Returns the offset of the first byte that is neither a blank nor a carriage return directly
    // before end, or -1 when there is none. A carriage return in the middle of the line counts as
    // stray, which check_first_line uses to spot a line ended by a carriage return alone.
    for (; pos < end; ++pos) {
        const uint8_t byte = text.bytes[pos];
        if (!is_blank(byte) && !(byte == '\r' && pos + 1 == end))
            return pos;
    }
    return -1;
}

// Returns the first non-digit at or after pos, or end; when no digit is there, pos comes back
// unchanged.
int32_t skip_digits(const LevelText& text, int32_t pos, int32_t end) {
    while (pos < end && is_digit(text.bytes[pos]))
        ++pos;
    return pos;
}

// Message text: the game stops at the first byte it cannot show, and a
// backslash followed by anything but n or another backslash drops both.
void check_message(const LevelText& text, int32_t line, int32_t start, int32_t end,
                   ProblemList_c& problems) {
    // start is the byte after "N:", so start - 2 is the digit key. The line begins there, which
    // puts the first message byte in column 3.
    const char key = static_cast<char>(text.bytes[start - 2]);
    for (int32_t pos = start; pos < end; ++pos) {
        const uint8_t byte = text.bytes[pos];
        const int32_t column = pos - start + 3;
        if (!level_bytes::is_printable(byte)) {
            // A carriage return as the range's last byte belongs to the CR LF line end, not to the
            // message.
            if (byte == '\r' && pos + 1 == end)
                return;
            problems.add(line, column,
                         std::string("message ") + key + " stops at " + describe_byte(byte) +
                             ": the rest of the line is not shown");
            return;
        }
        if (byte != '\\')
            continue;
        const uint8_t escaped = pos + 1 < end ? text.bytes[pos + 1] : 0;
        if (escaped == '\\') // the escape starts again at the next backslash
            continue;
        // A lowercase or uppercase n after the backslash makes a line break; ++pos steps over that
        // letter so it is not read as text.
        if (escaped == 'n' || escaped == 'N') {
            ++pos;
            continue;
        }
        // escaped is 0 when the backslash is the range's last byte; that case and any unprintable
        // byte get the "end of message" report. Either way ++pos then skips the byte after the
        // backslash.
        if (level_bytes::is_printable(escaped))
            problems.add(line, column,
                         std::string("\"\\") + static_cast<char>(escaped) + "\" in message " + key +
                             " drops both bytes: only \"\\n\" (a line break) is an "
                             "escape, and a message cannot hold a backslash");
        else
            problems.add(line, column,
                         std::string("a backslash at the end of message ") + key +
                             " shows nothing");
        ++pos;
    }
}

// pos is the key at the start of the line, so columns are counted from pos. A missing number lands
// at column 3, and "K:4x" reports the x at column 4.
void check_number(const LevelText& text, int32_t line, int32_t pos, int32_t end, const char* what,
                  ProblemList_c& problems) {
    const uint8_t key = text.bytes[pos];
    const int32_t digits_end = skip_digits(text, pos + 2, end);
    if (digits_end == pos + 2) {
        problems.add(line, 3,
                     std::string(1, static_cast<char>(key)) + ": needs " + what +
                         " right after the colon; it reads as 0");
        return;
    }
    const int32_t stray = first_stray_byte(text, digits_end, end);
    if (stray >= 0)
        problems.add(line, stray - pos + 1,
                     std::string("text after the number of \"") + static_cast<char>(key) +
                         ":\" is ignored");
}

} // namespace

// With none of the three flags set, a level is a kill level by default.
bool is_kill_level(uint32_t flags) {
    return (flags & (LEVEL_FLAG_SURVIVE | LEVEL_FLAG_CHASE | LEVEL_FLAG_DEMO)) == 0;
}

// The structural checks stop at the first failure and return false, leaving the rest of the level
// unchecked. After that, parse_room_size reads the numbers as the game does, and a zero makes the
// result false. Stray text is only reported.
bool check_first_line(const LevelText& text, ProblemList_c& problems) {
    const char* example = " (for example \"6 3\": 6 cells across and 3 down)";
    if (text.count <= 0) {
        problems.add(1, 1,
                     std::string("the file is empty: a level starts with a line of two numbers, "
                                 "the grid cells one room spans across and down") +
                         example);
        return false;
    }
    const int32_t end = line_end(text, 0);
    // count > 0 here, so byte 0 exists.
    if (!is_digit(text.bytes[0])) {
        problems.add(1, 1,
                     std::string("the first line must start with the number of grid cells one "
                                 "room spans across") +
                         example);
        return false;
    }
    int32_t pos = skip_digits(text, 0, end);
    const int32_t second = [&] {
        int32_t p = pos;
        while (p < end && is_blank(text.bytes[p]))
            ++p;
        return p;
    }();
    // second == pos means no blank follows the first number, as in "63" or "6x3". second >= end
    // means the line ended there. For "6\n", pos and second are both 1, so the column is 2.
    if (second == pos || second >= end || !is_digit(text.bytes[second])) {
        problems.add(1, second + 1,
                     std::string("the first line needs a second number, the grid cells one room "
                                 "spans down") +
                         example);
        return false;
    }
    const RoomSize size = parse_room_size(text);
    bool usable = true;
    if (size.across == 0) {
        problems.add(1, 1, "cells per room across is 0: no room can be built");
        usable = false;
    }
    if (size.down == 0) {
        problems.add(1, second + 1, "cells per room down is 0: no room can be built");
        usable = false;
    }
    // Text after the second number is checked. A carriage return found here is not the last byte
    // before the line feed, so the lines end with a carriage return alone.
    const int32_t stray = first_stray_byte(text, skip_digits(text, second, end), end);
    if (stray >= 0 && text.bytes[stray] == '\r')
        problems.add(1, stray + 1,
                     "a carriage return alone does not end a line: end every line with a line "
                     "feed (or a carriage return and a line feed)");
    else if (stray >= 0)
        problems.add(1, stray + 1, "text after the two numbers of the first line is ignored");
    return usable;
}

// Header lines are the lines after the first whose second byte is a colon; the loop stops at the
// first line that is not. pos + 1 < count keeps the colon test inside the text.
void check_header(const LevelText& text, HeaderFacts& facts, ProblemList_c& problems) {
    bool survive = false, chase = false;
    int32_t line = 2;
    int32_t pos = next_line(text, 0);
    for (; pos + 1 < text.count && text.bytes[pos + 1] == ':'; pos = next_line(text, pos), ++line) {
        const int32_t end = line_end(text, pos);
        const uint8_t key = text.bytes[pos];
        if (is_digit(key)) {
            check_message(text, line, pos + 2, end, problems);
            continue;
        }
        switch (key) {
        case 'K':
            check_number(text, line, pos, end, "the number of guards to kill", problems);
            // Each "K:" line overwrites kill_line, so the last one is recorded.
            facts.kill_line = line;
            break;
        case 'S':
        case 'C': {
            const bool is_survive = key == 'S';
            check_number(text, line, pos, end,
                         is_survive ? "the seconds to survive" : "the seconds to reach the exit",
                         problems);
            // The clash is reported on whichever of "S:" and "C:" comes second. The same key given
            // twice is not reported.
            if (is_survive ? chase : survive)
                problems.add(line, 1,
                             "a level has one objective, but \"S:\" (survive) and \"C:\" "
                             "(chase) are both set");
            (is_survive ? survive : chase) = true;
            facts.objective_line = line;
            break;
        }
        case 'D':
        case 'N':
            break;
        default:
            problems.add(
                line, 1,
                "unknown header key " + describe_byte(key) +
                    ": the line is skipped (keys are 0 to 9, K, S, C, D and N; a row of the "
                    "map must not have \":\" as its second byte)");
            break;
        }
    }
    // The first line that is not a header line is where the grid starts.
    facts.grid_line = line;
}
