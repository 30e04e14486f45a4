// fezzle-levelcheck: checks level files before they are played with "-l".
//
//   fezzle-levelcheck FILE...    every problem as "FILE:LINE:COLUMN: message"
//   fezzle-levelcheck --version  the version
//
// Exit code 0 when every file is clean, 1 when any has problems, 2 for bad
// usage or a file that cannot be read.
#include <cstdio>
#include <cstring>

#include "world/level_check.h"

namespace {

void print_usage(std::FILE* to) {
    std::fputs("Usage: fezzle-levelcheck FILE...\n"
               "       fezzle-levelcheck --help | --version\n"
               "Checks Fezzle Fighter level files the way the game reads them and lists each\n"
               "problem as FILE:LINE:COLUMN: message.\n"
               "Exit code: 0 every file is clean, 1 problems found, 2 bad usage or a file that\n"
               "cannot be read.\n",
               to);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage(stderr);
        return LEVEL_CHECK_USAGE;
    }
    int result = LEVEL_CHECK_CLEAN;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage(stdout);
            return LEVEL_CHECK_CLEAN;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("fezzle-levelcheck (Fezzle Fighter) " FEZZLE_VERSION "\n", stdout);
            return LEVEL_CHECK_CLEAN;
        }
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "fezzle-levelcheck: unknown option %s\n", argv[i]);
            print_usage(stderr);
            return LEVEL_CHECK_USAGE;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const int file_result = check_level_file(argv[i], stdout, stderr);
        if (file_result > result)
            result = file_result;
    }
    return result;
}
