// Entry point of shurivex-sim, the headless runner.
#include "app/headless/headless_runner.h"

#include "tools/levelcheck/level_check.h"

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
    SimOptions options;
    std::string error;
    if (!parse_sim_options(argc, argv, options, error)) {
        std::fprintf(stderr, "shurivex-sim: %s\n%s", error.c_str(), SIM_USAGE);
        return 2;
    }
    SimReport report = run_simulation(options);
    std::fputs(format_report(report, options.json).c_str(), stdout);
    return 0;
}
