// The grid's rows as text: their lengths and bytes, the cells that must be
// there once (the hero) or at all (the exit), the signs' messages, and how
// the text ends.
#include "world/level_check_parts.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "world/level_bytes.h"
#include "world/level_grid.h"

namespace {

// Printable bytes of a row: the cells the game counts when it measures rows.
int32_t printable_length(std::string_view row) {
    int32_t length = 0;
    for (char c : row)
        length += level_bytes::is_printable(static_cast<uint8_t>(c)) ? 1 : 0;
    return length;
}

// The row without the carriage return of a CR LF line end.
std::string_view without_return(std::string_view row) {
    return !row.empty() && row.back() == '\r' ? row.substr(0, row.size() - 1) : row;
}

bool is_header_key(char c) {
    return (c >= '0' && c <= '9') || std::strchr("KSCDN", c) != nullptr;
}

struct CellPlace {
    int32_t line = 0;
    int32_t column = 0;
};

// Each byte that does not count as printable is reported at its own column (k + 1 over the row
// with its closing carriage return dropped), so the carriage return of a CR LF ending is never
// flagged, but one anywhere else in the row is. All of them share one repeat kind, so a row full
// of tabs is capped like any other repeat.
void check_row_bytes(std::string_view row, int32_t line, ProblemList_c& problems) {
    const std::string_view cells = without_return(row);
    for (size_t k = 0; k < cells.size(); ++k) {
        const uint8_t byte = static_cast<uint8_t>(cells[k]);
        if (!level_bytes::is_printable(byte))
            problems.add_repeating("odd bytes in the grid", line, static_cast<int32_t>(k) + 1,
                                   describe_byte(byte) +
                                       " in the grid: it takes a cell but the game does not "
                                       "count it when it measures rows; use a space for an "
                                       "empty cell");
    }
    // Only the row's first two bytes are looked at: a digit or one of the keys check_header
    // handles, then a colon. Such a row has the shape of a header line that came after the grid
    // began, and it is reported at column 1.
    if (cells.size() >= 2 && cells[1] == ':' && is_header_key(cells[0]))
        problems.add_repeating(
            "header lines inside the grid", line, 1,
            "a header line inside the grid: header lines must come straight after "
            "the first line, before the first row");
}

void check_row_length(std::string_view row, int32_t line, const LevelLayout& level,
                      ProblemList_c& problems) {
    // The length counts printable bytes only, while the end column lies just past the row's last
    // byte with any carriage return dropped. For "ab\tc" the length is 3 and the end column is 5.
    const int32_t length = printable_length(row);
    const int32_t end_column = static_cast<int32_t>(without_return(row).size()) + 1;
    // The widest row that gets built is ROOM_INDEX_STRIDE rooms of rooms.across cells each. It is
    // computed in 64 bits so the product cannot overflow.
    const int64_t most = int64_t{ROOM_INDEX_STRIDE} * level.rooms.across;
    if (length > most)
        problems.add_repeating(
            "rows wider than 100 rooms", line, static_cast<int32_t>(most) + 1,
            "the row is " + std::to_string(length) + " cells wide, more than 100 rooms of " +
                std::to_string(level.rooms.across) +
                (level.rooms.across == 1 ? " cell" : " cells") +
                ": cells from here on are never built (a level is at most 100 rooms wide)");
    // level.size.width is the longest row, so the longest row never trips this check. A row that
    // is too wide is reported twice: once at the first cell past the limit, and once here at its
    // end.
    if (length != level.size.width)
        problems.add_repeating("rows of another length", line, end_column,
                               "the row is " + std::to_string(length) +
                                   " cells long but the longest is " +
                                   std::to_string(level.size.width) +
                                   ": pad every row to the same length with spaces or \"X\"");
}

// A sign digit maps to messages[digit - '0']. An index past the vector's end means no header line
// gave that sign a message; an entry that is there but empty means its text is empty. Both cases
// share one repeat kind.
void check_sign(char digit, const CellPlace& at, const LevelInfo& info, ProblemList_c& problems) {
    const size_t index = static_cast<size_t>(digit - '0');
    const std::string key = std::string(1, digit) + ":";
    if (index >= info.messages.size())
        problems.add_repeating("signs without a message", at.line, at.column,
                               "sign " + std::string(1, digit) +
                                   " has no message and is not built: add a header line \"" + key +
                                   "...\"");
    else if (info.messages[index].empty())
        problems.add_repeating("signs without a message", at.line, at.column,
                               "sign " + std::string(1, digit) +
                                   " shows an empty message: give its header line \"" + key +
                                   "\" a text");
}

// After the last line feed: a zero byte or a last line without its line feed.
void check_end(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems) {
    // Walks the grid bytes while tracking the file line, which starts at grid_line, and the offset
    // where that line starts, so columns come out from 1. A negative count is clamped to 0, and
    // the walk stops at the first zero byte after one report.
    const LevelText& grid = level.grid;
    const int32_t count = grid.count > 0 ? grid.count : 0;
    int32_t line = facts.grid_line;
    int32_t line_start = 0;
    for (int32_t pos = 0; pos < count; ++pos) {
        const uint8_t byte = grid.bytes[pos];
        if (byte == 0) {
            problems.add(line, pos - line_start + 1,
                         "a zero byte ends the grid here: nothing after it is built");
            return;
        }
        if (byte == '\n') {
            ++line;
            line_start = pos + 1;
        }
    }
    // Bytes left after the last line feed form an unfinished line. For the grid "ab\ncd",
    // line_start is 3 and count is 5, so the report falls on the second line at column 3.
    if (line_start < count) {
        const std::string_view last(reinterpret_cast<const char*>(grid.bytes) + line_start,
                                    static_cast<size_t>(count - line_start));
        problems.add(line, static_cast<int32_t>(without_return(last).size()) + 1,
                     "the file ends without a line feed, so its last line is not part of the "
                     "grid: end the last line");
    }
}

} // namespace

// Row checks and the tally of heroes and exits come first, then the end of the text. The hero and
// exit rules come last because they need the whole grid counted.
void check_grid(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems) {
    const std::vector<std::string_view> rows = grid_lines(level.text);
    // Only when there are neither rows nor grid bytes is the grid reported as missing.
    if (rows.empty() && level.grid.count <= 0)
        problems.add(facts.grid_line, 1,
                     "the level has no grid: the rows of the map come after the header lines");

    std::vector<CellPlace> heroes;
    int32_t exits = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        // Row j is taken to stand on file line grid_line + j.
        const int32_t line = facts.grid_line + static_cast<int32_t>(j);
        check_row_bytes(rows[j], line, problems);
        check_row_length(rows[j], line, level, problems);
        // Cells past the 100th room are never built: they count for nothing.
        const size_t built = std::min(rows[j].size(), static_cast<size_t>(ROOM_INDEX_STRIDE) *
                                                          static_cast<size_t>(level.rooms.across));
        for (size_t k = 0; k < built; ++k) {
            const char cell = rows[j][k];
            const CellPlace at{line, static_cast<int32_t>(k) + 1};
            // Every hero's place is kept so that each extra hero can name where the first one
            // stands.
            if (cell == 'H')
                heroes.push_back(at);
            else if (cell == 'E')
                ++exits;
            else if (cell >= '0' && cell <= '9')
                check_sign(cell, at, level.info, problems);
        }
    }
    check_end(level, facts, problems);

    if (heroes.empty())
        problems.add(facts.grid_line, 1, "no hero: the grid needs one \"H\"");
    // Starts at 1, so the first hero is the one kept and each later one is reported.
    for (size_t i = 1; i < heroes.size(); ++i)
        problems.add_repeating("\"H\" cells past the first", heroes[i].line, heroes[i].column,
                               "another \"H\": a level has one hero (the first stands on line " +
                                   std::to_string(heroes[0].line) + ", column " +
                                   std::to_string(heroes[0].column) + "); keep only one");

    // A kill level without an exit is blamed on its last "K:" line, and a chase level on its
    // objective line. When that header line is missing, the grid's first line is used instead. A
    // survive or demo level without an exit draws nothing here.
    const uint32_t flags = level.info.flags;
    if (exits == 0 && is_kill_level(flags))
        problems.add(facts.kill_line > 0 ? facts.kill_line : facts.grid_line, 1,
                     "a kill level needs an exit \"E\" in the grid, or it cannot be won");
    else if (exits == 0 && (flags & LEVEL_FLAG_CHASE) != 0)
        problems.add(facts.objective_line > 0 ? facts.objective_line : facts.grid_line, 1,
                     "a chase level needs an exit \"E\" in the grid, or it cannot be won");
}
