#include "app/command_line.h"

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
        } else if (matches(argument, "-t") && options.threaded()) {
            if (has_next) {
                int value = std::atoi(argv[++i]);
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

CommandLineRequest find_command_line_request(int argc, const char* const* argv,
                                             BuildVariant variant) {
    AppOptions probe;
    probe.variant = variant;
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
            (matches(argument, "-t") && probe.threaded()))
            ++i;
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

std::string help_text(BuildVariant variant) {
    std::string text = std::string("Usage: ") + program_name(variant) + " [options]\n\n";
    switch (variant) {
    case BuildVariant::Overlay:
        text += "Fezzle Fighter, a 2D physics action game: the developer build, with the frame\n"
                "rate in the window title, the frame profiler and the debug keys.\n";
        break;
    case BuildVariant::Release:
        text += "Fezzle Fighter, a 2D physics action game.\n";
        break;
    case BuildVariant::Single:
        text += "Fezzle Fighter, a 2D physics action game, with every task on the main thread\n"
                "(no worker threads).\n";
        break;
    }
    text += "\nOptions (the game's own are matched without regard to case):\n"
            "  -w          play in a 715 x 450 window instead of full screen\n"
            "  -tm         medium texture quality\n"
            "  -tl         low texture quality\n";
    if (variant != BuildVariant::Single)
        text += "  -t N        N worker threads, 1 to 32 (default: the processors this process\n"
                "              may use, minus one, at least 1)\n";
    text += "  -l FILE     load a level file; it appears as \"00 - Load from file\" in the\n"
            "              level selection\n"
            "  -replay FILE  play back a run recorded by shurivex-sim --record FILE;\n"
            "              the live controls take over when it ends\n"
            "  -record FILE  record the first level started from the menu into FILE,\n"
            "              a replay for -replay and shurivex-sim --replay\n"
            "  -timedemo FILE  play a recording as fast as frames come (each frame 1/60 s\n"
            "              of game time), then print frames, seconds, mean fps, the 1 % and\n"
            "              0.1 % lows, the worst frame and the time per frame in update,\n"
            "              draw, GL submission and swap, and exit\n"
            "  --json      with -timedemo: the figures as one JSON object\n"
            "  --frame-times FILE  with -timedemo: every frame's times into FILE\n"
            "  --max-fps N at most N frames a second when the display does not pace\n"
            "              them itself; 0 for no cap (default: the display's rate)\n"
            "  -h, --help  print this help and exit\n"
            "  --version   print the version and exit\n"
            "\nSettings and controls are kept in $XDG_CONFIG_HOME/fezzle-fighter/settings.ini\n"
            "(~/.config/...), won levels and best times in\n"
            "$XDG_DATA_HOME/fezzle-fighter/progress.ini (~/.local/share/...); the command\n"
            "line wins for one run. The controls below are the defaults: Settings, then\n"
            "Controls, rebinds them.\n"
            "\nKeyboard and mouse:\n"
            "  W A S D, arrow keys    push the hero up, left, down, right\n"
            "  Shift                  run\n"
            "  Control                slow motion\n"
            "  C or /                 go limp for a moment\n"
            "  left mouse button      throw the current weapon at the pointer\n"
            "  right mouse button     next weapon: rock, shuriken, bomb\n"
            "  P                      pause\n"
            "  Space                  after the end of a level: next level, or try again\n"
            "  Escape                 back to the menu (\"Resume\" continues the level)\n"
            "  Alt+Enter              switch between full screen and window\n"
            "  F2                     maximise or restore the window (with -w)\n"
            "  in menus               arrow keys or W and S to choose, Return or Space to\n"
            "                         activate, Escape or Backspace to go back\n"
            "\nGame pad:\n"
            "  left stick, d-pad      move (the d-pad also moves through menus)\n"
            "  right stick            aim\n"
            "  right shoulder         throw\n"
            "  X                      next weapon\n"
            "  left shoulder          run\n"
            "  left trigger           slow motion\n"
            "  Start                  pause; activate in menus\n"
            "  A                      activate in menus\n"
            "  Back                   back to the menu\n";
    if (variant == BuildVariant::Overlay)
        text += "\nDebug keys (this program only):\n"
                "  F1                     debug mode: free camera (drag with the mouse), no\n"
                "                         level clock; there F7 toggles filled polygons, F8\n"
                "                         textures, F9 waiting for the GPU every frame\n"
                "  F3                     one step of 1/60 s, also while paused\n"
                "  F4                     hold: slow time further\n"
                "  F5                     every figure dies, the hero too; a dead hero comes\n"
                "                         back instead\n"
                "  F6                     moving bodies against each other on or off\n"
                "  R                      an explosion at the hero\n";
    return text;
}
