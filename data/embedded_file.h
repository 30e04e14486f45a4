// Files from data/ that the build compiles into the programs (levels, images,
// songs). At run time the game reads no file but the one given with "-l"; all
// its own data comes from these arrays. They are written by the build and only
// read afterwards, from any thread.
#pragma once

#include <cstdint>

struct EmbeddedFile {
    const char* name;           // file name without its folder, e.g. "level01.txt"
    const unsigned char* bytes; // not zero-terminated: use size
    int32_t size;
};
