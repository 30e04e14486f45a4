// Entry point of shurivex-sim, the headless runner.
#include "app/headless/headless_runner.h"

#include <cstdio>

int main(int argc, char** argv) {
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
