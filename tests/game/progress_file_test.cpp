/*
 * Checks the progress record in memory and as text. Wins and best times survive format then parse,
 * and only a strictly faster win replaces a best. Level keys come from a built-in number or from a
 * hash of the file's text. Parse skips each bad line with one warning, but rejects a damaged file
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress_file.h"

namespace {

TEST(ProgressFile, WinsAndBestTimesComeBackAsWritten) {
    Progress_c written;
    written.record_win("level_03", 42.25f);
    // A file key is file_ followed by sixteen lower-case hex digits, the form parse accepts beside
    // level_NN.
    written.record_win("file_00000000deadbeef", 7.5f);
    Progress_c read;
    std::vector<std::string> warnings;
    read.parse(written.format(), warnings);
    EXPECT_TRUE(warnings.empty());
    // Formatting what was parsed gives the same text, so reading and rewriting leaves the file
    // unchanged.
    EXPECT_EQ(read.format(), written.format());
    EXPECT_TRUE(read.won("level_03"));
    EXPECT_FALSE(read.won("level_04"));
    EXPECT_FLOAT_EQ(read.best_time("level_03"), 42.25f);
    // A level never won reports a negative best time rather than zero.
    EXPECT_LT(read.best_time("level_04"), 0.0f);
}

TEST(ProgressFile, OnlyAFasterWinIsANewBest) {
    Progress_c progress;
    const struct {
        float seconds;
        bool new_best;
        float best;
    } wins[] = {{30.0f, true, 30.0f},
                {31.0f, false, 30.0f},
                {30.0f, false, 30.0f},
                {29.5f, true, 29.5f},
                {29.5004f, false, 29.5f}};
    // A tie is not a new best, and 29.5004 after 29.5 leaves 29.5 in place: a slower time by any
    // margin changes nothing.
    for (const auto& win : wins) {
        EXPECT_EQ(progress.record_win("level_01", win.seconds), win.new_best) << win.seconds;
        EXPECT_FLOAT_EQ(progress.best_time("level_01"), win.best) << win.seconds;
    }
}

TEST(ProgressFile, BuiltInLevelsByNumberAndFilesByTheirTextsHash) {
    const uint8_t text[] = {'a', 'b'};
    const uint8_t edited[] = {'a', 'c'};
    // Built-in levels write their number in two digits, so 7 becomes 07.
    EXPECT_EQ(Progress_c::level_key(7, {}), "level_07");
    EXPECT_EQ(Progress_c::level_key(20, {}), "level_20");
    std::string key = Progress_c::level_key(0, LevelText{text, 2});
    EXPECT_EQ(key.substr(0, 5), "file_");
    // 21 is the five characters of file_ plus sixteen characters of hash.
    EXPECT_EQ(key.size(), 21u);
    EXPECT_EQ(key, Progress_c::level_key(0, LevelText{text, 2}));
    // Changing one byte changes the key, so an edited file starts with no record.
    EXPECT_NE(key, Progress_c::level_key(0, LevelText{edited, 2}));
}

// Each bad line is skipped with one warning; the good line beside it stays.
TEST(ProgressFile, BadLinesAreSkippedOneWarningEach) {
    const std::string good = "level_02 = 12.5\n";
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"no equals sign", "level_05 12.5"},
        {"level 0 is no built-in level", "level_00 = 3"},
        {"level 21 does not exist", "level_21 = 3"},
        {"one digit", "level_5 = 3"},
        {"hash too short", "file_deadbeef = 3"},
        {"hash in capitals", "file_00000000DEADBEEF = 3"},
        {"unknown key", "best = 3"},
        {"negative time", "level_05 = -1"},
        {"not a number", "level_05 = fast"},
        {"infinite", "level_05 = inf"},
        {"longer than a day", "level_05 = 90000"},
        {"trailing text", "level_05 = 3s"},
        {"line too long", "level_05 = 3" + std::string(200, ' ')},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh record, so a warning or win from one case cannot leak into the
        // next.
        Progress_c progress;
        std::vector<std::string> warnings;
        progress.parse(good + c.line + "\n", warnings);
        EXPECT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_FALSE(progress.won("level_05")) << c.name;
        EXPECT_FLOAT_EQ(progress.best_time("level_02"), 12.5f) << c.name;
    }
}

TEST(ProgressFile, ADamagedFileCountsNothingAsWon) {
    // The explicit length 17 keeps the trailing NUL byte, which a plain literal would drop; the
    // second text runs past PROGRESS_FILE_LIMIT. Either way the good line is lost too.
    for (const std::string& text : {std::string("level_02 = 12.5\n\0", 17),
                                    "level_02 = 12.5\n" + std::string(PROGRESS_FILE_LIMIT, '#')}) {
        Progress_c progress;
        std::vector<std::string> warnings;
        progress.parse(text, warnings);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_FALSE(progress.won("level_02"));
    }
}

} // namespace
