// The three programs answer "--help" and "--version" on standard output and
// end with code 0 before they start anything: the test takes the display
// away, so a program that tried to open its window would fail instead (as
// GameStart.WithoutADisplayTheVideoSystemFailureIsReported shows).
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct ProgramRun {
    int exit_code = -1;
    std::string output; // stdout, then anything on stderr
};

ProgramRun run_without_display(const std::string& path, const std::string& argument) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                                "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=/nonexistent/fezzle-test "
                                "XDG_DATA_HOME=/nonexistent/fezzle-test '" +
                                path + "' " + argument + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

struct Program {
    const char* path;
    BuildVariant variant;
};
void PrintTo(const Program& program, std::ostream* out) {
    *out << program_name(program.variant);
}

class ProgramCommandLine : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramCommandLine, HelpAndVersionPrintAndEndWithoutAWindow) {
    const Program& program = GetParam();
    const ProgramRun help = run_without_display(program.path, "--help");
    EXPECT_EQ(help.exit_code, 0) << help.output;
    EXPECT_EQ(help.output, help_text(program.variant));

    // The game's own options beside it change nothing.
    const ProgramRun version = run_without_display(program.path, "-w -tl --version");
    EXPECT_EQ(version.exit_code, 0) << version.output;
    EXPECT_EQ(version.output, version_text(program.variant));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLine,
                         ::testing::Values(Program{SHURIVEX_PATH, BuildVariant::Overlay},
                                           Program{SHURIVEX_RELEASE_PATH, BuildVariant::Release},
                                           Program{SHURIVEX_SINGLE_PATH, BuildVariant::Single}),
                         [](const auto& info) {
                             return std::string(program_name(info.param.variant));
                         });

TEST(SimCommandLine, VersionPrintsOneLineWithTheProjectVersion) {
    const ProgramRun version = run_without_display(SHURIVEX_SIM_PATH, "--version");
    EXPECT_EQ(version.exit_code, 0) << version.output;
    EXPECT_EQ(version.output, version_line("shurivex-sim"));
    EXPECT_NE(version.output.find(") " FEZZLE_PROJECT_VERSION "\n"), std::string::npos)
        << version.output;
}

} // namespace
