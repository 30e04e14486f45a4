// Entry point of shurivex-sim, the headless runner.
#include "app/command_line.h"
#include "app/headless/sim_command.h"
#include "app/headless/sim_manual.h"

#include "world/level_check.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    // A level author's check: every problem with its line and column.
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        if (argc != 3) {
            const std::string name = started_name(argc, argv, "shurivex-sim");
            std::fprintf(stderr, "%s: --check needs one file\n%s", name.c_str(),
                         sim_usage(name).c_str());
            return 2;
        }
        return check_level_file(argv[2], stdout, stderr);
    }
    return run_sim_command(argc, argv, stdout, stderr);
}
