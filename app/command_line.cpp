#include "app/command_line.h"

#include <sched.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool matches(const char* argument, const char* option) { return strcasecmp(argument, option) == 0; }

// The level file exactly as it is on disk, without a terminating zero. A file
// that cannot be read whole leaves the options untouched.
void load_level_file(const char* path, AppOptions& options) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    // A directory opens but has no size; a file over 2 GiB does not fit the
    // 32-bit count. Neither is a level.
    if (size >= 0 && size <= 0x7FFFFFFF && std::fseek(file, 0, SEEK_SET) == 0) {
        auto* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? static_cast<size_t>(size) : 1));
        size_t read = std::fread(bytes, 1, static_cast<size_t>(size), file);
        if (read == static_cast<size_t>(size)) {
            std::free(const_cast<uint8_t*>(options.level_file_text));
            options.level_file_text = bytes;
            options.level_file_size = static_cast<int32_t>(size);
        } else {
            std::free(bytes);
        }
    }
    std::fclose(file);
}

} // namespace

void parse_command_line(int argc, const char* const* argv, AppOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        bool has_next = i + 1 < argc;
        if (matches(argument, "-w")) {
            options.full_screen = false;
        } else if (matches(argument, "-tm")) {
            options.texture_quality = 1;
        } else if (matches(argument, "-tl")) {
            options.texture_quality = 0;
        } else if (matches(argument, "-t") && options.threaded()) {
            if (has_next) {
                int value = std::atoi(argv[++i]);
                options.worker_threads = value < 1 ? 1 : (value > 32 ? 32 : value);
            }
        } else if (matches(argument, "-l")) {
            if (has_next)
                load_level_file(argv[++i], options);
        }
    }
}

int count_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 0;
    // Only the first 32 processors count, as a 32-bit affinity mask would.
    int count = 0;
    for (int cpu = 0; cpu < 32; ++cpu)
        if (CPU_ISSET(cpu, &set))
            ++count;
    return count;
}

void work_out_worker_threads(AppOptions& options, int processors) {
    if (!options.threaded()) {
        options.worker_threads = 0;
        return;
    }
    if (options.worker_threads == 0)
        options.worker_threads = processors - 1 < 1 ? 1 : processors - 1;
}
