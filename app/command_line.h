// Reading the command line into the process-wide options, and working out how
// many worker threads to start. Also the two questions a program answers
// before it starts anything (no window, no sound, no threads): "--help" and
// "--version". Main thread, once at start-up.
#pragma once

#include <string>

#include "app/app_options.h"

// What the command line asks of the process as a whole.
enum class CommandLineRequest {
    Play,     // start the game
    Help,     // print help_text and end with code 0
    Version,  // print version_text and end with code 0
    BadUsage, // an option the game does not know: the usage on stderr, code 2
};

// "--help" (or "-h") and "--version", matched exactly, wherever they stand,
// and any argument that is none of the game's options; the first one met
// decides, and `unknown` (when given) then points at the unknown one. The
// value after "-l", "-replay", "-record", "-timedemo", "--frame-times",
// "--max-fps" and "-t" is a file or a number, never one of these.
CommandLineRequest find_command_line_request(int argc, const char* const* argv,
                                             BuildVariant variant, const char** unknown = nullptr);

// The build's own file name: "Shurivex", "ShurivexRelease" or "ShurivexSingle".
const char* program_name(BuildVariant variant);
// The name the program was started by (argv[0] without its folder), which an
// installed copy changes ("fezzle-fighter"); the build's own when argv[0] is empty.
std::string started_name(int argc, const char* const* argv, BuildVariant variant);
// The same for any program, `fallback` for an empty argv[0].
std::string started_name(int argc, const char* const* argv, const char* fallback);
// Usage, options and controls, as "--help" prints them; the overlay build adds its debug keys.
std::string help_text(BuildVariant variant);
std::string help_text(BuildVariant variant, const std::string& name);
// One line: program name, game name and version, e.g. "ShurivexRelease (Fezzle Fighter) 0.1.0".
std::string version_text(BuildVariant variant);
// The same line for any of the project's programs, by its file name.
std::string version_line(const char* program);

// Fills `options` from argv[1...]: "-w", "-tm", "-tl", "-t N", "-l file", "-replay file",
// "-timedemo file", "--json", "--frame-times file", "--max-fps N", matched without regard to case,
// first match wins, anything else skipped. The single-threaded variant reads "-t N" and keeps to
// the main thread. A "-l" file is read whole or not at all.
void parse_command_line(int argc, const char* const* argv, AppOptions& options);

// Processors this process may run on (its CPU affinity), or 0 when unknown.
int count_processors();

// Leaves one processor to the main thread: processors - 1, at least 1. Only
// when "-t" did not decide already; the inline variant starts no workers.
void work_out_worker_threads(AppOptions& options, int processors);
