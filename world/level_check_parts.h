// The level checker's pieces, in the order the text is read: the first line,
// the header, the grid's bytes, then the rooms built from it. Each adds what
// it finds to one ProblemList_c; check_level puts them together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/level_check.h"
#include "world/room_builder.h"

// Collects problems; keeps only the first few of a kind that repeats line
// after line, so a level with every row too short stays readable.
class ProblemList_c {
  public:
    static constexpr int32_t REPEAT_LIMIT = 8;

    void add(int32_t line, int32_t column, std::string message);
    // `summary` names the kind for the closing count, e.g. "rows of another length".
    void add_repeating(const char* summary, int32_t line, int32_t column, std::string message);
    // Everything, sorted by line and column, with one closing problem per kind
    // that went past the limit.
    std::vector<LevelProblem> finish();

  private:
    struct Repeat {
        std::string summary;
        int32_t shown = 0;
        int32_t hidden = 0;
        LevelProblem first_hidden;
        int32_t last_line = 0;
    };
    std::vector<LevelProblem> problems;
    std::vector<Repeat> repeats;
};

// What the header says and where, for the checks that compare it with the grid.
struct HeaderFacts {
    int32_t kill_line = 0;      // the last "K:" line, 0 when there is none
    int32_t objective_line = 0; // the last "S:" or "C:" line, 0 when there is none
    int32_t grid_line = 0;      // the grid's first line
};

// A level to be won by killing guards and reaching the exit: neither survive,
// chase nor the non-interactive kind.
bool is_kill_level(uint32_t flags);

// The room size line. False when no room can be built from it, which leaves
// the grid and the rooms unchecked.
bool check_first_line(const LevelText& text, ProblemList_c& problems);
void check_header(const LevelText& text, HeaderFacts& facts, ProblemList_c& problems);
// The grid's rows, bytes and cells: lengths, width, heroes, exit, signs, the end of the text.
void check_grid(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems);
// Builds every room as the game would and checks what stands where: figures
// inside blocks, and whether enough guards can be killed.
void check_rooms(const LevelLayout& level, const HeaderFacts& facts, ProblemList_c& problems);

// A byte for a message: 'x', or its code with a name for the invisible ones.
std::string describe_byte(uint8_t byte);
