// Entry point of shurivex-sim, the headless runner.
#include "app/command_line.h"
#include "app/headless/sim_command.h"

#include "world/level_check.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // What an installed copy answers first, as the game's programs do.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs(version_line("shurivex-sim").c_str(), stdout);
        return 0;
    }
    // A level author's check: every problem with its line and column.
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "usage: shurivex-sim --check FILE\n");
            return 2;
        }
        return check_level_file(argv[2], stdout, stderr);
    }
    return run_sim_command(argc, argv, stdout, stderr);
}
