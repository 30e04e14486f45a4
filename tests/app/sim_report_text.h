// A runner report as text without the fields that change from run to run
// (time and memory), so two runs of one game compare equal.
#pragma once

#include "app/headless/headless_runner.h"

#include <string>

inline std::string report_without_timing(const SimReport& report) {
    SimReport copy = report;
    copy.wall_ms = copy.ms_per_step = copy.max_step_ms = 0.0;
    copy.ms_per_step_first_minute = copy.ms_per_step_last_minute = 0.0;
    copy.peak_rss_kb = 0;
    return format_report(copy, true);
}
