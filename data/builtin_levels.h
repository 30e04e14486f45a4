// The twenty built-in levels, data/levels/level01.txt to level20.txt, compiled
// in by the build in that order (see data/CMakeLists.txt). Read-only, any thread.
#pragma once

#include "data/embedded_file.h"

extern const EmbeddedFile builtin_levels[];
extern const int builtin_levels_count;
