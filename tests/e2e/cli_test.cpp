// Every program answers "--help" (usage on stdout) and "--version" with code 0
// before it starts anything, and an option it does not know with the usage on
// stderr and code 2: the test takes the display away, so a program that tried
// to open its window would fail instead (as
// GameStart.WithoutADisplayTheVideoSystemFailureIsReported shows).
#include "app/command_line.h"
#include "app/headless/sim_manual.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct ProgramRun {
    // Stays -1 when popen fails.
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs one program through the shell with no X or Wayland display, with SDL held to the X11 video
// driver and the dummy audio driver, and with both XDG folders pointed at a path that does not
// exist. stdout comes back through popen, and stderr goes to a file that is read back after
// pclose. `arguments` is spliced in unquoted, so it may hold several options, while `path` is
// single-quoted.
ProgramRun run_without_display(const std::string& path, const std::string& arguments) {
    // One fixed file is overwritten by each run; the runs here follow one another.
    const std::string err_path = testing::TempDir() + "cli_test_stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                                "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=/nonexistent/fezzle-test "
                                "XDG_DATA_HOME=/nonexistent/fezzle-test '" +
                                path + "' " + arguments + " 2>'" + err_path + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    // pclose waits for the shell and returns its wait status, which is decoded as in ChildProcess:
    // 128 plus the signal when the program was killed by one.
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(err_path);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

struct Program {
    const char* name;
    const char* path;
    std::string usage; // empty: the program's own, starting "Usage: "
    std::string version;
};
// Lets googletest print a parameter by its name instead of its bytes.
void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

class ProgramCommandLine : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramCommandLine, HelpAndVersionPrintOnStdoutAndEndWithoutAWindow) {
    const Program& program = GetParam();
    const ProgramRun help = run_without_display(program.path, "--help");
    EXPECT_EQ(help.exit_code, 0) << help.err;
    // An empty usage only asks that the text start with "Usage: ", as for fezzle_levelcheck.
    if (program.usage.empty())
        EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u) << help.out;
    else
        EXPECT_EQ(help.out, program.usage);
    EXPECT_EQ(help.err, "");

    const ProgramRun version = run_without_display(program.path, "--version");
    EXPECT_EQ(version.exit_code, 0) << version.err;
    EXPECT_EQ(version.out, program.version);
    // The version text must hold ") " followed by the project version and a newline, joined at
    // compile time from the macro.
    EXPECT_NE(version.out.find(") " FEZZLE_PROJECT_VERSION "\n"), std::string::npos);
}

TEST_P(ProgramCommandLine, AnUnknownOptionGivesTheUsageOnStderrAndCodeTwo) {
    const Program& program = GetParam();
    const ProgramRun run = run_without_display(program.path, "--frobnicate");
    EXPECT_EQ(run.exit_code, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--frobnicate"), std::string::npos) << run.err;
    // The expected usage is taken from the program's own --help, so the check holds for every
    // program, whether or not its Program gives a usage.
    const std::string usage = run_without_display(program.path, "--help").out;
    ASSERT_FALSE(usage.empty());
    EXPECT_NE(run.err.find(usage), std::string::npos) << run.err;
}

// The game's own options beside "--version" change nothing.
TEST(GameCommandLine, VersionAnswersBesideTheGamesOptions) {
    // "-w -tl" come before "--version", which must still answer on its own with the release text.
    const ProgramRun version = run_without_display(SHURIVEX_RELEASE_PATH, "-w -tl --version");
    EXPECT_EQ(version.exit_code, 0) << version.err;
    EXPECT_EQ(version.out, version_text(BuildVariant::Release));
}

// The lambda names each case after Program::name, which gives names such as
// Programs/ProgramCommandLine.AnUnknownOptionGivesTheUsageOnStderrAndCodeTwo/Shurivex.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramCommandLine,
    ::testing::Values(Program{"Shurivex", SHURIVEX_PATH, help_text(BuildVariant::Overlay),
                              version_text(BuildVariant::Overlay)},
                      Program{"ShurivexRelease", SHURIVEX_RELEASE_PATH,
                              help_text(BuildVariant::Release),
                              version_text(BuildVariant::Release)},
                      Program{"ShurivexSingle", SHURIVEX_SINGLE_PATH,
                              help_text(BuildVariant::Single), version_text(BuildVariant::Single)},
                      Program{"shurivex_sim", SHURIVEX_SIM_PATH, sim_usage("shurivex-sim"),
                              version_line("shurivex-sim")},
                      Program{"fezzle_levelcheck", FEZZLE_LEVELCHECK_PATH, "",
                              version_line("fezzle-levelcheck")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
