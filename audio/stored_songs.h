// The songs compiled into the program: entry 0 the game song, entry 1 the
// menu song (written by tools/songs). Read-only, any thread.
#pragma once

#include "data/embedded_file.h"

extern const EmbeddedFile songs[];
extern const int songs_count;
