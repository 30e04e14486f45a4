// "--help" and "--version": found before anything starts, without changing
// how the game's own options read.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Puts a program name into argv's slot 0, then asks find_command_line_request what the remaining
// arguments request for the given build variant. Release is the default variant.
CommandLineRequest request(std::vector<const char*> args,
                           BuildVariant variant = BuildVariant::Release) {
    args.insert(args.begin(), "program");
    return find_command_line_request(static_cast<int>(args.size()), args.data(), variant);
}

// One row of the table below: the arguments, the variant they are parsed for and the expected
// request. name is also the generated test's suffix and its printed label.
struct RequestCase {
    const char* name;
    std::vector<const char*> args;
    BuildVariant variant;
    CommandLineRequest expected;
};
// Lets gtest print a failing parameter by its case name instead of as the struct's raw bytes.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineRequestCase : public ::testing::TestWithParam<RequestCase> {};

TEST_P(CommandLineRequestCase, IsFound) {
    EXPECT_EQ(request(GetParam().args, GetParam().variant), GetParam().expected);
}

// Short aliases keep each table row on one line.
constexpr auto PLAY = CommandLineRequest::Play;
constexpr auto HELP = CommandLineRequest::Help;
constexpr auto VERSION = CommandLineRequest::Version;
constexpr auto BAD = CommandLineRequest::BadUsage;
constexpr auto RELEASE = BuildVariant::Release;
constexpr auto SINGLE = BuildVariant::Single;

// The table pins these rules. The first --help, -h or --version met decides. An unknown option or
// stray word met before it gives BadUsage, while one met after it is ignored. Options that take a
// value (-l, -t, --max-fps, -timedemo, --frame-times) swallow the next argument whatever it is,
// and a value option with nothing after it is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRequestCase,
    ::testing::Values(
        RequestCase{"nothing", {}, RELEASE, PLAY},
        RequestCase{"game_options_only", {"-w", "-tl", "-t", "3"}, RELEASE, PLAY},
        RequestCase{"help", {"--help"}, RELEASE, HELP},
        RequestCase{"short_help", {"-h"}, RELEASE, HELP},
        RequestCase{"version", {"--version"}, RELEASE, VERSION},
        RequestCase{"after_game_options", {"-w", "-t", "2", "--version"}, RELEASE, VERSION},
        RequestCase{"first_one_decides", {"--version", "--help"}, RELEASE, VERSION},
        // Exact spellings only: the game's own options ignore case, these do not.
        RequestCase{"upper_case_is_not_help", {"--HELP", "-H"}, RELEASE, BAD},
        RequestCase{"prefix_is_not_version", {"--vers"}, RELEASE, BAD},
        RequestCase{"game_options_in_any_case", {"-W", "-TL", "-T", "2"}, RELEASE, PLAY},
        RequestCase{"unknown_option", {"-w", "--frobnicate"}, RELEASE, BAD},
        RequestCase{"stray_word", {"-w", "level.txt"}, RELEASE, BAD},
        RequestCase{"unknown_after_help", {"--help", "-x"}, RELEASE, HELP},
        RequestCase{"unknown_before_version", {"-x", "--version"}, RELEASE, BAD},
        RequestCase{"value_options_last", {"-w", "-l"}, RELEASE, PLAY},
        // A value that an option consumes is a file name or a number.
        RequestCase{"level_file_named_help", {"-l", "--help"}, RELEASE, PLAY},
        RequestCase{"upper_case_l_consumes_too", {"-L", "--version"}, RELEASE, PLAY},
        RequestCase{"thread_count_consumes", {"-t", "--help"}, RELEASE, PLAY},
        RequestCase{"max_fps_consumes", {"--max-fps", "--version"}, RELEASE, PLAY},
        RequestCase{"timedemo_consumes", {"-timedemo", "--help", "--json"}, RELEASE, PLAY},
        RequestCase{"frame_times_consume", {"--frame-times", "-h"}, SINGLE, PLAY},
        // Without worker threads "-t" still takes its value, and ignores it.
        RequestCase{"single_takes_the_thread_value", {"-t", "4"}, SINGLE, PLAY},
        RequestCase{"trailing_l", {"--help", "-l"}, RELEASE, HELP}),
    [](const auto& info) { return std::string(info.param.name); });

// The optional fourth argument reports which argument made the usage bad. The first unknown one,
// --frobnicate, is named rather than the later -x, and -t's value 2 is skipped as a value.
TEST(CommandLineRequest, NamesTheUnknownOption) {
    const char* args[] = {"program", "-w", "-t", "2", "--frobnicate", "-x"};
    const char* unknown = nullptr;
    EXPECT_EQ(find_command_line_request(6, args, RELEASE, &unknown), BAD);
    EXPECT_STREQ(unknown, "--frobnicate");
}

// started_name strips the folder from argv[0]. With argc 0, or an empty argv[0] for a
// BuildVariant, it falls back: to the variant's program name, or to the string given as the third
// argument.
TEST(StartedName, IsTheProgramFileWithoutItsFolder) {
    const char* installed[] = {"/usr/games/fezzle-fighter"};
    EXPECT_EQ(started_name(1, installed, RELEASE), "fezzle-fighter");
    const char* bare[] = {"fezzle-fighter-sim"};
    EXPECT_EQ(started_name(1, bare, "shurivex-sim"), "fezzle-fighter-sim");
    const char* empty[] = {""};
    EXPECT_EQ(started_name(1, empty, SINGLE), "ShurivexSingle");
    EXPECT_EQ(started_name(0, empty, "shurivex-sim"), "shurivex-sim");
}

TEST(CommandLineRequest, HelpAndVersionLeaveTheGameOptionsAlone) {
    // The game's own parser skips what it does not know, so options next to
    // "--help" read exactly as without it.
    const char* args[] = {"program", "--help", "-w", "--version", "-tm"};
    AppOptions options;
    options.variant = BuildVariant::Release;
    parse_command_line(5, args, options);
    // These are the values -w and -tm give on their own: windowed, and texture quality 1.
    EXPECT_FALSE(options.full_screen);
    EXPECT_EQ(options.texture_quality, 1);
}

// The Release help must start with its usage line, since rfind at position 0 tests for a prefix.
// It must mention every option and control listed, leave out the debug keys, and end with a line
// feed.
TEST(HelpText, NamesTheProgramEveryOptionAndTheControls) {
    const std::string text = help_text(BuildVariant::Release);
    EXPECT_EQ(text.rfind("Usage: ShurivexRelease [options]\n", 0), 0u) << text;
    for (const char* needle : {"-w ",
                               "-tm ",
                               "-tl ",
                               "-t N ",
                               "-l FILE ",
                               "--max-fps N ",
                               "--help",
                               "--version",
                               "\"00 - Load from file\"",
                               "W A S D",
                               "Shift",
                               "Control",
                               "left mouse button",
                               "right stick",
                               "Alt+Enter",
                               "F2",
                               "-record FILE ",
                               "-timedemo FILE",
                               "--json",
                               "--frame-times FILE",
                               "settings.ini",
                               "progress.ini"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
    EXPECT_EQ(text.find("Debug keys"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(HelpText, EachProgramShowsWhatItHas) {
    // The Single build has no worker threads, so its help omits -t N. The Overlay build shows both
    // -t N and the debug keys.
    const std::string single = help_text(BuildVariant::Single);
    EXPECT_EQ(single.rfind("Usage: ShurivexSingle", 0), 0u);
    EXPECT_EQ(single.find("-t N"), std::string::npos) << "the single-threaded game has no -t";
    const std::string overlay = help_text(BuildVariant::Overlay);
    EXPECT_EQ(overlay.rfind("Usage: Shurivex [options]", 0), 0u);
    EXPECT_NE(overlay.find("-t N"), std::string::npos);
    EXPECT_NE(overlay.find("Debug keys"), std::string::npos);
}

// Each line of each variant's help, measured between line feeds without the feed itself, must be
// at most 80 characters. Text after the last feed is not measured.
TEST(HelpText, FitsAnEightyColumnTerminal) {
    for (BuildVariant variant : {BuildVariant::Overlay, BuildVariant::Release, SINGLE}) {
        const std::string text = help_text(variant);
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start))
            EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    }
}

// The version line is the variant's program name, the game's name in brackets and
// FEZZLE_PROJECT_VERSION, ending in a line feed. Release is compared whole, the other variants by
// prefix.
TEST(VersionText, IsOneLineWithTheProjectVersion) {
    EXPECT_EQ(version_text(BuildVariant::Release),
              std::string("ShurivexRelease (Fezzle Fighter) ") + FEZZLE_PROJECT_VERSION + "\n");
    EXPECT_EQ(version_text(BuildVariant::Overlay).rfind("Shurivex (Fezzle Fighter) ", 0), 0u);
    EXPECT_EQ(version_text(SINGLE).rfind("ShurivexSingle (Fezzle Fighter) ", 0), 0u);
}

} // namespace
