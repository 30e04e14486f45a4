// Entry point of shurivex-sim, the headless runner.
#include "app/headless/sim_command.h"

#include "world/level_check.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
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
