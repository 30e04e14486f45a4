#include "app/command_line.h"

#include "app/game_manual.h"

#include <sched.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The build hands in the project's version; a bare compile of this file still works.
#ifndef FEZZLE_VERSION
#define FEZZLE_VERSION "unknown"
#endif

namespace {

constexpr const char* GAME_NAME = "Fezzle Fighter";

bool matches(const char* argument, const char* option) {
    return strcasecmp(argument, option) == 0;
}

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

// "--max-fps N": a whole number, 0 for no cap; a larger one than any display
// shows is brought down to one. Anything else leaves the cap as it was.
void read_max_fps(const char* value, AppOptions& options) {
    constexpr long MOST = 1000;
    char* end = nullptr;
    long fps = std::strtol(value, &end, 10);
    if (end == value || *end != 0 || fps < 0) {
        std::fprintf(stderr, "--max-fps %s: not a whole number of frames a second; ignored\n",
                     value);
        return;
    }
    options.max_fps = static_cast<int32_t>(fps > MOST ? MOST : fps);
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
        } else if (matches(argument, "-t")) {
            // The single-threaded program takes the value too, and keeps to its one thread.
            if (has_next) {
                int value = std::atoi(argv[++i]);
                if (options.threaded())
                    options.worker_threads = value < 1 ? 1 : (value > 32 ? 32 : value);
            }
        } else if (matches(argument, "-l")) {
            if (has_next)
                load_level_file(argv[++i], options);
        } else if (matches(argument, "-replay")) {
            if (has_next)
                options.replay_path = argv[++i];
        } else if (matches(argument, "-record")) {
            if (has_next)
                options.record_path = argv[++i];
        } else if (matches(argument, "--max-fps")) {
            if (has_next)
                read_max_fps(argv[++i], options);
        } else if (matches(argument, "-timedemo")) {
            if (has_next)
                options.timedemo_path = argv[++i];
        } else if (matches(argument, "--frame-times")) {
            if (has_next)
                options.frame_times_path = argv[++i];
        } else if (matches(argument, "--json")) {
            options.timedemo_json = true;
        } else if (matches(argument, "-bot")) {
            if (has_next)
                options.bot_name = argv[++i];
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

CommandLineRequest find_command_line_request(int argc, const char* const* argv, BuildVariant,
                                             const char** unknown) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
            return CommandLineRequest::Help;
        if (std::strcmp(argument, "--version") == 0)
            return CommandLineRequest::Version;
        // Step over the values the game's own options consume, as parse_command_line does.
        if (matches(argument, "-l") || matches(argument, "-replay") ||
            matches(argument, "-record") || matches(argument, "--max-fps") ||
            matches(argument, "-timedemo") || matches(argument, "--frame-times") ||
            matches(argument, "-t") || matches(argument, "-bot")) {
            ++i;
        } else if (!matches(argument, "-w") && !matches(argument, "-tm") &&
                   !matches(argument, "-tl") && !matches(argument, "--json")) {
            if (unknown != nullptr)
                *unknown = argument;
            return CommandLineRequest::BadUsage;
        }
    }
    return CommandLineRequest::Play;
}

const char* program_name(BuildVariant variant) {
    switch (variant) {
    case BuildVariant::Overlay:
        return "Shurivex";
    case BuildVariant::Release:
        return "ShurivexRelease";
    case BuildVariant::Single:
        return "ShurivexSingle";
    }
    return "Shurivex";
}

std::string version_line(const char* program) {
    return std::string(program) + " (" + GAME_NAME + ") " + FEZZLE_VERSION + "\n";
}

std::string version_text(BuildVariant variant) {
    return version_line(program_name(variant));
}

std::string started_name(int argc, const char* const* argv, const char* fallback) {
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0')
        return fallback;
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr && slash[1] != '\0' ? slash + 1 : argv[0];
}

std::string started_name(int argc, const char* const* argv, BuildVariant variant) {
    return started_name(argc, argv, program_name(variant));
}

std::string help_text(BuildVariant variant, const std::string& name) {
    return format_usage(game_manual(variant, name));
}

std::string help_text(BuildVariant variant) {
    return help_text(variant, program_name(variant));
}
