// What the headless runner says about itself: its "--help" text and, at
// build time, its manual page. Pure; any thread.
#pragma once

#include "app/program_manual.h"

#include <string>

// The runner's manual, installed or started as `name`.
ProgramManual sim_manual(const std::string& name);

// The usage as "--help" prints it, and as a bad option is answered on stderr.
std::string sim_usage(const std::string& name);
