// What the game's programs say about themselves: the options, the controls,
// the files they keep and the settings those hold. Printed by "--help" and,
// at build time, as the manual page. Pure; any thread.
#pragma once

#include "app/app_options.h"
#include "app/program_manual.h"

#include <string>

// The manual of the game program `variant`, installed or started as `name`.
ProgramManual game_manual(BuildVariant variant, const std::string& name);
