/*
 * Checks how parse_command_line sets AppOptions from the game's own options, matching them without
 * regard to case. It covers how options that take a value consume the next argument, how
 * out-of-range or malformed values are clamped or ignored, and how a level file is read into
 * memory. parse builds a fresh AppOptions for a chosen variant from an argument list with a
 * program name prepended. After parsing, worker_threads holds only what -t gave, or 0 without it;
 * work_out_worker_threads later combines that with a processor count into the final number.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sets the variant before parsing because it decides whether -t's value is kept, as the Single
// test below shows.
AppOptions parse(std::vector<const char*> args, BuildVariant variant = BuildVariant::Release) {
    args.insert(args.begin(), "program");
    AppOptions options;
    options.variant = variant;
    parse_command_line(static_cast<int>(args.size()), args.data(), options);
    return options;
}

struct ThreadCase {
    const char* name;
    std::vector<const char*> args;
    int32_t expected; // worker_threads straight after parsing
};

class WorkerThreadOption : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(WorkerThreadOption, ClampsAndConsumes) {
    EXPECT_EQ(parse(GetParam().args).worker_threads, GetParam().expected);
}

// -t clamps its value to 1 through 32. 0 and non-numbers read as 0 and are raised to 1, while 33
// and 100 are cut to 32. A -t with nothing after it leaves the field at 0, and a later -t
// overrides an earlier one.
INSTANTIATE_TEST_SUITE_P(Cases, WorkerThreadOption,
                         ::testing::Values(ThreadCase{"zero_gives_one", {"-t", "0"}, 1},
                                           ThreadCase{"hundred_gives_32", {"-t", "100"}, 32},
                                           ThreadCase{"thirty_three_gives_32", {"-t", "33"}, 32},
                                           ThreadCase{"plain_value", {"-t", "7"}, 7},
                                           ThreadCase{"upper_case", {"-T", "3"}, 3},
                                           ThreadCase{"not_a_number_gives_one", {"-t", "many"}, 1},
                                           ThreadCase{"trailing_t_ignored", {"-w", "-t"}, 0},
                                           ThreadCase{"last_one_wins", {"-t", "2", "-t", "5"}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaxFpsCase {
    const char* name;
    std::vector<const char*> args;
    int32_t expected; // max_fps after parsing
};

class MaxFpsOption : public ::testing::TestWithParam<MaxFpsCase> {};

TEST_P(MaxFpsOption, ReadsAWholeNumberOrKeepsTheDefault) {
    EXPECT_EQ(parse(GetParam().args).max_fps, GetParam().expected);
}

// --max-fps keeps its default of -1 unless given a non-negative whole number with nothing after
// it. 0 is kept, and values above 1000 are cut to 1000. Negative, empty, suffixed or missing
// values all leave -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaxFpsOption,
    ::testing::Values(MaxFpsCase{"absent_follows_the_display", {"-w"}, -1},
                      MaxFpsCase{"plain_value", {"--max-fps", "144"}, 144},
                      MaxFpsCase{"zero_lifts_the_cap", {"--max-fps", "0"}, 0},
                      MaxFpsCase{"upper_case", {"--MAX-FPS", "30"}, 30},
                      MaxFpsCase{"huge_is_brought_down", {"--max-fps", "99999999"}, 1000},
                      MaxFpsCase{"negative_ignored", {"--max-fps", "-5"}, -1},
                      MaxFpsCase{"not_a_number_ignored", {"--max-fps", "fast"}, -1},
                      MaxFpsCase{"trailing_junk_ignored", {"--max-fps", "60hz"}, -1},
                      MaxFpsCase{"empty_ignored", {"--max-fps", ""}, -1},
                      MaxFpsCase{"trailing_option_ignored", {"-w", "--max-fps"}, -1},
                      MaxFpsCase{"last_one_wins", {"--max-fps", "30", "--max-fps", "75"}, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// --max-fps swallows -w as its value even though -w is not a number. The window flag is therefore
// never seen, full_screen stays true, and the bad value leaves max_fps at -1.
TEST(CommandLine, MaxFpsValueIsConsumedNotReadAsOption) {
    AppOptions options = parse({"--max-fps", "-w"});
    EXPECT_TRUE(options.full_screen);
    EXPECT_EQ(options.max_fps, -1);
}

// The timedemo's file and its frame-time file are names, never options.
TEST(CommandLine, TimedemoTakesItsFileAndItsFlags) {
    AppOptions none = parse({"-w"});
    EXPECT_EQ(none.timedemo_path, nullptr);
    EXPECT_FALSE(none.timedemo_json);
    EXPECT_EQ(none.frame_times_path, nullptr);
    // -TimeDemo matches in any case and takes -w as its file, so full_screen stays true. The first
    // --json sets the flag, and --frame-times takes the second --json as its file.
    AppOptions options = parse({"-TimeDemo", "-w", "--json", "--frame-times", "--json"});
    ASSERT_NE(options.timedemo_path, nullptr);
    EXPECT_STREQ(options.timedemo_path, "-w");
    EXPECT_TRUE(options.full_screen);
    EXPECT_TRUE(options.timedemo_json);
    ASSERT_NE(options.frame_times_path, nullptr);
    EXPECT_STREQ(options.frame_times_path, "--json");
    EXPECT_EQ(parse({"-timedemo"}).timedemo_path, nullptr) << "no file after it";
}

// -TL gives texture quality 0 and -Tm gives 1, against the default of 2 checked below.
TEST(CommandLine, OptionsMatchWithoutCase) {
    AppOptions options = parse({"-W", "-TL"});
    EXPECT_FALSE(options.full_screen);
    EXPECT_EQ(options.texture_quality, 0);
    EXPECT_EQ(parse({"-Tm"}).texture_quality, 1);
}

// Defaults: full screen, texture quality 2, worker_threads 0 until work_out_worker_threads fills
// it in, and no level text.
TEST(CommandLine, DefaultsWithoutArguments) {
    AppOptions options = parse({});
    EXPECT_TRUE(options.full_screen);
    EXPECT_EQ(options.texture_quality, 2);
    EXPECT_EQ(options.worker_threads, 0);
    EXPECT_EQ(options.level_file_text, nullptr);
}

// Unknown arguments are skipped without ending the parse, so a later -w still takes effect.
TEST(CommandLine, UnknownArgumentsAreSkipped) {
    AppOptions options = parse({"--fast", "-x", "-w"});
    EXPECT_FALSE(options.full_screen);
}

TEST(CommandLine, ThreadValueIsConsumedNotReadAsOption) {
    // "-t -w": the "-w" is the thread count (atoi gives 0, so 1), not the window flag.
    AppOptions options = parse({"-t", "-w"});
    EXPECT_EQ(options.worker_threads, 1);
    EXPECT_TRUE(options.full_screen);
}

// In the Single build, -t 4 is still consumed with its value. worker_threads stays 0 after parsing
// and also after work_out_worker_threads with 8 processors.
TEST(CommandLine, SingleThreadedProgramHasNoThreadOption) {
    AppOptions options = parse({"-t", "4", "-w"}, BuildVariant::Single);
    EXPECT_EQ(options.worker_threads, 0);
    EXPECT_FALSE(options.full_screen);
    work_out_worker_threads(options, 8);
    EXPECT_EQ(options.worker_threads, 0);
    // Its "-t" takes a value as the others' does, so "-w" here is that value.
    EXPECT_TRUE(parse({"-t", "-w"}, BuildVariant::Single).full_screen);
}

// -L reads the named file whole into a buffer the caller releases with std::free, and
// level_file_size is its byte count. The CRLF comes back byte for byte, and the comparison relies
// on the size, not on a terminator.
TEST(CommandLine, LevelFileIsReadWholeWithoutTerminator) {
    std::string path = ::testing::TempDir() + "level_option_test.txt";
    // Written in binary mode without the array's trailing zero, so the file holds 10 bytes.
    const char text[] = "3 x 2\r\nXXX";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text, 1, sizeof(text) - 1, file);
    std::fclose(file);

    AppOptions options = parse({"-L", path.c_str()});
    ASSERT_NE(options.level_file_text, nullptr);
    EXPECT_EQ(options.level_file_size, static_cast<int32_t>(sizeof(text) - 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(options.level_file_text),
                          options.level_file_size),
              std::string(text));
    // The parsed options own the buffer, so the test frees it itself.
    std::free(const_cast<uint8_t*>(options.level_file_text));
    std::remove(path.c_str());
}

// A missing path and a folder both leave level_file_text null, and the folder also leaves its size
// at 0, so a failed read means no level.
TEST(CommandLine, MissingOrUnreadableLevelFileLeavesNoLevel) {
    EXPECT_EQ(parse({"-l", "/nonexistent/level.txt"}).level_file_text, nullptr);
    AppOptions directory = parse({"-l", ::testing::TempDir().c_str()});
    EXPECT_EQ(directory.level_file_text, nullptr);
    EXPECT_EQ(directory.level_file_size, 0);
}

// An empty file gives size 0. The pointer is freed without a check, which is fine whether it is
// null or a real buffer.
TEST(CommandLine, EmptyLevelFileIsReadAsEmpty) {
    std::string path = ::testing::TempDir() + "empty_level_test.txt";
    std::fclose(std::fopen(path.c_str(), "wb"));
    AppOptions options = parse({"-l", path.c_str()});
    EXPECT_EQ(options.level_file_size, 0);
    std::free(const_cast<uint8_t*>(options.level_file_text));
    std::remove(path.c_str());
}

struct ProcessorCase {
    int processors;
    int32_t expected;
};

// Without -t, the worker count is the processor count less one for the main thread, raised to 1
// where that would be lower: 0, 1 and 2 processors give 1, 4 give 3, and 32 give 31.
TEST(WorkerCount, LeavesOneProcessorToTheMainThread) {
    const ProcessorCase cases[] = {{0, 1}, {1, 1}, {2, 1}, {4, 3}, {32, 31}};
    for (const ProcessorCase& c : cases) {
        AppOptions options;
        options.variant = BuildVariant::Release;
        work_out_worker_threads(options, c.processors);
        EXPECT_EQ(options.worker_threads, c.expected) << c.processors << " processors";
    }
}

// An explicit -t 6 stays 6 on a 2-processor machine, and the processor count is not applied over
// it.
TEST(WorkerCount, ThreadOptionDecidesOverProcessors) {
    AppOptions options = parse({"-t", "6"});
    work_out_worker_threads(options, 2);
    EXPECT_EQ(options.worker_threads, 6);
}

// count_processors must report at least one processor, so the worker count worked out from it is
// never based on zero.
TEST(WorkerCount, AffinityCountsAtLeastOneProcessor) {
    EXPECT_GE(count_processors(), 1);
}

} // namespace
