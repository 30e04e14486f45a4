/*
 * Checks a level's bytes and reports problems with their line and column. check_level runs the
 * first-line check and, only if it passes, the header, grid and room checks. The grid and room
 * checks share HeaderFacts filled by the header check, and every check reports into one
 * ProblemList_c. The list caps how often each kind of problem is shown, and finish() adds one note
 * per capped kind, then sorts everything by position. check_level_file reads a file, prints the
 * problems and returns one of three result codes.
 */
#include "world/level_check.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "world/level_check_parts.h"

void ProblemList_c::add(int32_t line, int32_t column, std::string message) {
    problems.push_back(LevelProblem{line, column, std::move(message)});
}

// Problems are grouped by summary. The first REPEAT_LIMIT of each summary are listed; later ones
// are only counted, keeping the first hidden position and the last line.
void ProblemList_c::add_repeating(const char* summary, int32_t line, int32_t column,
                                  std::string message) {
    auto repeat = std::find_if(repeats.begin(), repeats.end(),
                               [&](const Repeat& r) { return r.summary == summary; });
    if (repeat == repeats.end()) {
        repeats.push_back(Repeat{summary, 0, 0, {}, 0});
        repeat = repeats.end() - 1;
    }
    if (repeat->shown < REPEAT_LIMIT) {
        ++repeat->shown;
        add(line, column, std::move(message));
        return;
    }
    if (repeat->hidden++ == 0)
        repeat->first_hidden = LevelProblem{line, column, {}};
    repeat->last_line = line;
}

std::vector<LevelProblem> ProblemList_c::finish() {
    for (const Repeat& repeat : repeats)
        if (repeat.hidden > 0)
            add(repeat.first_hidden.line, repeat.first_hidden.column,
                std::to_string(repeat.hidden) + " more " + repeat.summary +
                    " from here on, the last on line " + std::to_string(repeat.last_line));
    repeats.clear();
    // A stable sort keeps problems at the same line and column in the order they were added.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const LevelProblem& a, const LevelProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return std::move(problems);
}

// Visible non-space bytes come back quoted, e.g. "A". Others come back in hex with a name when one
// is known, e.g. byte 0x20 (a space).
std::string describe_byte(uint8_t byte) {
    if (byte >= 0x21 && byte <= 0x7E)
        return std::string("\"") + static_cast<char>(byte) + "\"";
    const char* name = byte == '\t'   ? " (a tab)"
                       : byte == ' '  ? " (a space)"
                       : byte == '\r' ? " (a carriage return)"
                       : byte == 0    ? " (a zero byte)"
                                      : "";
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return std::string("byte ") + code + name;
}

std::vector<LevelProblem> check_level(const LevelText& text) {
    ProblemList_c problems;
    // The later checks rely on a readable first line. Header facts must be gathered before the
    // grid and room checks that use them.
    if (check_first_line(text, problems)) {
        HeaderFacts facts;
        check_header(text, facts, problems);
        const LevelLayout level = read_level_layout(text);
        check_grid(level, facts, problems);
        check_rooms(level, facts, problems);
    }
    return problems.finish();
}

int check_level_file(const char* path, std::FILE* out, std::FILE* err) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(err, "%s: cannot be opened\n", path);
        return LEVEL_CHECK_USAGE;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got = 0;
    // The file is read in 64 KiB pieces until fread returns 0.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A directory opens but cannot be read; a level over 2 GiB is no level.
    if (failed || bytes.size() > 0x7FFFFFFF) {
        std::fprintf(err, "%s: cannot be read as a level\n", path);
        return LEVEL_CHECK_USAGE;
    }

    // The size limit above makes this cast fit in int32_t.
    const LevelText text{bytes.data(), static_cast<int32_t>(bytes.size())};
    const std::vector<LevelProblem> problems = check_level(text);
    for (const LevelProblem& problem : problems)
        std::fprintf(out, "%s:%d:%d: %s\n", path, problem.line, problem.column,
                     problem.message.c_str());
    // Zero problems gives LEVEL_CHECK_CLEAN and any problem gives LEVEL_CHECK_PROBLEMS. Open and
    // read failures returned LEVEL_CHECK_USAGE earlier.
    if (problems.empty()) {
        std::fprintf(out, "%s: no problems\n", path);
        return LEVEL_CHECK_CLEAN;
    }
    std::fprintf(out, "%s: %zu problem%s\n", path, problems.size(),
                 problems.size() == 1 ? "" : "s");
    return LEVEL_CHECK_PROBLEMS;
}
