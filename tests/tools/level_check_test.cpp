// The level checker on small levels with one kind of fault each
// (tests/data/levels), on texts built here for the bytes a file can hardly
// show, and on the built-in levels, which must all pass.
#include "world/level_check.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "data/builtin_levels.h"
#include "support/level_fixtures.h"

namespace {

// The checker gets a pointer into the string and its length, so the string must outlive the call;
// the string's length, not a terminating zero, bounds the text.
std::vector<LevelProblem> check_text(const std::string& bytes) {
    return check_level(LevelText{reinterpret_cast<const uint8_t*>(bytes.data()),
                                 static_cast<int32_t>(bytes.size())});
}

// One "line:column: message" line per problem, used as the failure text so a mismatch prints
// everything the checker found.
std::string describe(const std::vector<LevelProblem>& problems) {
    std::string text;
    for (const LevelProblem& p : problems)
        text += std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message + "\n";
    return text;
}

// Line and column are 1-based; the column of the first character on a line is 1.
struct Expected {
    int32_t line;
    int32_t column;
    const char* words; // a part of the message
};

// An empty problems list means the file must pass with no problems at all.
struct FixtureCase {
    const char* file;
    std::vector<Expected> problems; // all of them, in order
};
// Makes gtest print the fixture's file name for a failing case rather than the raw bytes of the
// struct.
void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.file;
}

class LevelFixture : public ::testing::TestWithParam<FixtureCase> {};

// The count must match before anything else; then each problem in order must sit at its line and
// column and contain its words.
TEST_P(LevelFixture, ReportsExactlyItsProblemsWhereTheyAre) {
    const std::string bytes = read_file(level_fixture_path(GetParam().file));
    // read_file gives an empty string for a file it cannot read, so an empty result is reported as
    // a missing fixture.
    ASSERT_FALSE(bytes.empty()) << "missing fixture " << GetParam().file;
    const std::vector<LevelProblem> found = check_text(bytes);
    const std::vector<Expected>& expected = GetParam().problems;
    ASSERT_EQ(found.size(), expected.size()) << describe(found);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].line, expected[i].line) << describe(found);
        EXPECT_EQ(found[i].column, expected[i].column) << describe(found);
        EXPECT_NE(found[i].message.find(expected[i].words), std::string::npos)
            << "expected \"" << expected[i].words << "\" in: " << found[i].message;
    }
}

// Each case is named after its file up to the first dot, so "too_wide.txt" runs as too_wide;
// example and survive_crlf must produce no problems.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelFixture,
    ::testing::Values(
        FixtureCase{"example.txt", {}}, FixtureCase{"survive_crlf.txt", {}},
        FixtureCase{"first_line_missing.txt", {{1, 1, "must start with the number"}}},
        FixtureCase{"first_line_one_number.txt", {{1, 2, "needs a second number"}}},
        FixtureCase{"first_line_extra.txt",
                    {{1, 5, "text after the two numbers"}, {2, 6, "the row is 5 cells long"}}},
        FixtureCase{"zero_room_size.txt", {{1, 3, "cells per room down is 0"}}},
        FixtureCase{"header_problems.txt",
                    {{2, 1, "unknown header key \"Q\""},
                     {3, 6, "\"\\q\" in message 0"},
                     {4, 7, "message 1 stops at byte 0x09 (a tab)"},
                     {5, 3, "K: needs the number of guards"},
                     {7, 1, "\"S:\" (survive) and \"C:\" (chase) are both set"},
                     {7, 5, "text after the number of \"C:\""},
                     {8, 1, "unknown header key \"X\""}}},
        FixtureCase{"grid_problems.txt",
                    {{7, 2, "sign 1 shows an empty message"},
                     {7, 4, "sign 2 shows an empty message"},
                     {7, 5, "the row is 4 cells long but the longest is 6"},
                     {8, 1, "a header line inside the grid"},
                     {8, 3, "sign 1 shows an empty message"},
                     {9, 2, "byte 0x09 (a tab) in the grid"},
                     {9, 7, "the row is 5 cells long"},
                     {10, 3,
                      "another \"H\": a level has one hero (the first stands on line 6, "
                      "column 2)"}}},
        FixtureCase{"no_hero.txt", {{3, 1, "no hero"}}},
        FixtureCase{"too_wide.txt",
                    {{2, 1, "a kill level needs an exit"}, // its "E" lies past the 100th room
                     {3, 101, "more than 100 rooms of 1 cell"},
                     {4, 101, "more than 100 rooms"}}},
        FixtureCase{"kill_target_too_high.txt",
                    {{2, 3, "the kill target is 3 but only 2 guards can be killed"}}},
        FixtureCase{"chase_without_exit.txt", {{3, 1, "a chase level needs an exit"}}},
        FixtureCase{"no_final_line_feed.txt", {{5, 7, "ends without a line feed"}}},
        FixtureCase{"figure_in_block.txt", {{5, 3, "the big red guard \"B\""}}}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

struct TextCase {
    const char* name;
    std::string bytes;
    Expected first; // the first problem
};
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBytes : public ::testing::TestWithParam<TextCase> {};

// Only the first problem is checked, since a broken header or grid can lead to further reports
// that this suite does not pin down.
TEST_P(LevelBytes, FirstProblem) {
    const std::vector<LevelProblem> found = check_text(GetParam().bytes);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].line, GetParam().first.line) << describe(found);
    EXPECT_EQ(found[0].column, GetParam().first.column) << describe(found);
    EXPECT_NE(found[0].message.find(GetParam().first.words), std::string::npos) << describe(found);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelBytes,
    ::testing::Values(
        TextCase{"empty", "", {1, 1, "the file is empty"}},
        TextCase{"zero_across", "0 3\n H E\nXXXX\n", {1, 1, "across is 0"}},
        TextCase{"second_number_on_the_next_line", "6\n3\n", {1, 2, "needs a second number"}},
        TextCase{"only_the_first_line", "6 3\n", {2, 1, "the level has no grid"}},
        TextCase{"zero_byte",
                 std::string("6 3\nK:0\n H E \n  \0  \nXXXXX\n", 26),
                 {4, 3, "a zero byte ends the grid"}},
        TextCase{"carriage_returns_alone",
                 "6 3\r0:a\rXXXXXX\r H  E\rXXXXXX\r",
                 {1, 4, "a carriage return alone does not end a line"}},
        TextCase{"backslash_at_the_end",
                 "6 3\n0:abc\\\n H  E\nXXXXX\n",
                 {2, 6, "a backslash at the end of message 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A backslash then "n" or "N" breaks a line, and a doubled backslash does not escape the "n" after
// it, so none of these three is reported.
TEST(LevelCheck, EscapesTheGameReadsAreNotProblems) {
    // "\n" and "\N" break the line; a doubled backslash only starts the escape again.
    EXPECT_TRUE(check_text("6 3\n0:a\\nb\\Nc\\\\nd\nK:0\n H  E\nXXXXX\n").empty());
}

TEST(LevelCheck, RowsOfTheWrongLengthAreListedThenCounted) {
    std::string bytes = "6 3\nK:0\n H  E   \n";
    for (int row = 0; row < 30; ++row)
        bytes += "XXXXX\n";
    const std::vector<LevelProblem> found = check_text(bytes);
    ASSERT_EQ(found.size(), 9u) << describe(found); // eight listed, one count
    EXPECT_EQ(found[7].line, 11);
    EXPECT_EQ(found[8].line, 12);
    EXPECT_NE(found[8].message.find("22 more rows of another length"), std::string::npos)
        << found[8].message;
    EXPECT_NE(found[8].message.find("the last on line 33"), std::string::npos);
}

TEST(LevelCheck, DeepRoomsAreJudgedInTheirPlace) {
    // Rooms far down are built from a window of the grid; what they hold
    // must still count and be placed on its own line, also across a room edge.
    std::vector<std::string> rows(40, "      ");
    rows[0] = " H   E";
    rows[1] = rows[6] = rows[18] = rows[31] = "XXXXXX";
    rows[5] = "  G   ";
    rows[17] = "   G  ";
    rows[29] = "   XX "; // the bottom row of room row 14 ...
    rows[30] = "    B "; // ... over the top row of room row 15
    std::string bytes = "3 2\nK:4\n";
    for (const std::string& row : rows)
        bytes += row + "\n";
    const std::vector<LevelProblem> found = check_text(bytes);
    ASSERT_EQ(found.size(), 2u) << describe(found);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_NE(found[0].message.find("only 3 guards can be killed"), std::string::npos)
        << found[0].message;
    EXPECT_EQ(found[1].line, 3 + 30);
    EXPECT_EQ(found[1].column, 5);
    EXPECT_NE(found[1].message.find("\"B\""), std::string::npos) << found[1].message;
}

// All 20 built-in levels must give an empty description, so a failing level prints every one of
// its problems.
TEST(LevelCheck, EveryBuiltInLevelPasses) {
    ASSERT_EQ(builtin_levels_count, 20);
    for (int i = 0; i < builtin_levels_count; ++i) {
        const LevelText text{builtin_levels[i].bytes, static_cast<int32_t>(builtin_levels[i].size)};
        EXPECT_EQ(describe(check_level(text)), "") << "level " << i + 1;
    }
}

// --- the file front and the program ---

struct Captured {
    std::string out;
    std::string err;
    // Stays -1 only if check_level_file is never reached.
    int result = -1;
};

// Output and errors go to two temporary files; after the call each is rewound, read to the end and
// closed.
Captured check_file(const std::string& path) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Captured captured;
    captured.result = check_level_file(path.c_str(), out, err);
    for (auto [file, text] : {std::pair{out, &captured.out}, std::pair{err, &captured.err}}) {
        std::rewind(file);
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text->append(buffer, got);
        std::fclose(file);
    }
    return captured;
}

TEST(LevelCheckFile, PrintsProblemsAsFileLineColumn) {
    const std::string path = level_fixture_path("no_hero.txt");
    const Captured run = check_file(path);
    EXPECT_EQ(run.result, LEVEL_CHECK_PROBLEMS);
    // Each problem is printed as path:line:column: message, then a summary line counting the
    // problems.
    EXPECT_EQ(run.out, path + ":3:1: no hero: the grid needs one \"H\"\n" + path + ": 1 problem\n");
    EXPECT_EQ(run.err, "");
}

TEST(LevelCheckFile, CleanFileSaysSo) {
    const Captured run = check_file(level_fixture_path("example.txt"));
    EXPECT_EQ(run.result, LEVEL_CHECK_CLEAN);
    EXPECT_NE(run.out.find("example.txt: no problems\n"), std::string::npos);
}

TEST(LevelCheckFile, UnreadableFilesAreUsageErrors) {
    // A path that does not exist and a directory both count as usage errors: nothing on the output
    // stream, and the error text names the path.
    for (const std::string& path : {std::string("/nonexistent/level.txt"), level_fixture_dir()}) {
        const Captured run = check_file(path);
        EXPECT_EQ(run.result, LEVEL_CHECK_USAGE) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_NE(run.err.find(path), std::string::npos) << path;
    }
}

// Runs the built checker through the shell with all its output discarded; paths are wrapped in
// single quotes so spaces survive. A run that does not exit normally gives -1.
int run_program(const std::string& arguments) {
    const std::string command =
        std::string("'") + LEVELCHECK_PATH + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 when every file is clean or for --help, 1 when any file has problems, 2 with no arguments, an
// unknown option, or an unreadable file even if another file has problems.
TEST(LevelCheckProgram, ExitCodes) {
    const std::string clean = level_fixture_path("example.txt");
    const std::string faulty = level_fixture_path("no_hero.txt");
    EXPECT_EQ(run_program("'" + clean + "'"), 0);
    EXPECT_EQ(run_program("'" + clean + "' '" + faulty + "'"), 1);
    EXPECT_EQ(run_program(""), 2);
    EXPECT_EQ(run_program("--frobnicate '" + clean + "'"), 2);
    EXPECT_EQ(run_program("'" + faulty + "' /nonexistent/level.txt"), 2);
    EXPECT_EQ(run_program("--help"), 0);
}

// Every line of the fixture, line feed included, gets four spaces in front, and the whole indented
// block must occur in the README as one unbroken piece; text after the fixture's last line feed is
// left out.
TEST(LevelCheckDocs, TheReadmeShowsTheExampleLevel) {
    // The README's example level is this fixture, indented as a code block.
    const std::string readme = read_file(std::string(PROJECT_SOURCE) + "/README.md");
    std::string indented;
    const std::string example = read_file(level_fixture_path("example.txt"));
    size_t start = 0;
    // start moves past each line feed, so each piece runs from the start of a line through its
    // line feed.
    for (size_t end = example.find('\n'); end != std::string::npos;
         start = end + 1, end = example.find('\n', start))
        indented += "    " + example.substr(start, end - start + 1);
    EXPECT_NE(readme.find(indented), std::string::npos)
        << "README.md should show tests/data/levels/example.txt as:\n"
        << indented;
}

} // namespace
