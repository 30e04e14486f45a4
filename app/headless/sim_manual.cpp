/*
 * Builds the headless runner's manual as data: a two-form synopsis, a description, an options
 * section and an exit-status section. sim_usage renders it with format_usage for --help and for
 * bad-option messages, and the same ProgramManual feeds format_man_page, so help and manual page
 * share one text. The exit-status section is marked manual-only: format_usage skips it, while
 * format_man_page writes every section.
 */
#include "app/headless/sim_manual.h"

namespace {

// The column where an option's text starts in --help. usage_entry puts "  " before the term and
// pads it to this column, so "  --level N" (11 characters) shares its line with the text. "
// --report-every N" (18 characters) leaves no gap, so it gets a line of its own.
constexpr int OPTION_COLUMN = 16;

ManualSection options() {
    // Ranges and defaults here repeat parse_sim_options and SimOptions: level 0 to 20, threads 0
    // to 32, seed default 1, steps 600, or 18000 and 36000 from PLAYER_STEPS, PLAYER_LONG_STEPS
    // and PLAYER_LONG_KILLS. A change to either side needs the same change here.
    ManualSection section{
        "Options",
        "",
        {{"--level N", "built-in level 1 ... 20, or 0 with --file (default 1)"},
         {"--file F", "a level file to play as level 0"},
         {"--steps N", "simulation steps of 1/60 s (default 600; with --bot play or novice "
                       "18000, 36000 on kill levels of 15 kills or more, and the run ends "
                       "when the level does)"},
         {"--threads N", "worker threads, 0 ... 32; 0 runs everything inline, in order "
                         "(default 0)"},
         {"--seed N", "seed of the game's random numbers (default 1); with --threads 0 equal "
                      "seeds give equal reports"},
         {"--bot B", "idle: no input; right: runs right and hops; fight: hunts guards; play: "
                     "plays the level to win it; novice: plays it as the play bot does with a "
                     "person's limits (reaction, aim, throws) (default idle)"},
         {"--restarts N", "end the level and restart it with Space N times along the way"},
         {"--play-on", "the level never ends: the hero cannot die and the bot keeps off the "
                       "exit, for --steps steps (a soak of long play)"},
         {"--report-every N", "a report of the world so far after every N steps"},
         {"--json", "the report as one JSON object"},
         {"--record F", "write the controls of every frame to F, a replay"},
         {"--replay F", "play the frames of F instead of a bot, on the level, seed and bot its "
                        "header names, and stop after the last; a --level, --seed or --bot "
                        "that differs, another level text, or a bad file exits with 2"},
         {"--check F", "check a level file and list its problems with their lines and "
                       "columns"},
         {"-h, --help", "print this help and exit"},
         {"--version", "print the version and exit"}}};
    section.text_column = OPTION_COLUMN;
    return section;
}

ManualSection exit_status() {
    ManualSection section{"Exit status",
                          "",
                          {{"0", "a run ended and was reported, a checked level is clean, or "
                                 "--help or --version answered"},
                           {"1", "a recording could not be written, or a checked level has "
                                 "problems"},
                           {"2", "a bad option, or a replay that is unreadable or recorded on "
                                 "another level"}}};
    // Left out of --help and kept in the manual page.
    section.manual_only = true;
    return section;
}

} // namespace

ProgramManual sim_manual(const std::string& name) {
    // Each synopsis string becomes its own "Usage:" line in --help and its own line after the bold
    // name in the manual page.
    return {name,
            "play a Fezzle Fighter level without a window",
            {"[--level N] [--file F] [--steps N] [--threads N] [--seed N] "
             "[--bot idle|right|fight|play|novice] [--restarts N] [--play-on] "
             "[--report-every N] [--json] "
             "[--record F | --replay F]",
             "--check F"},
            "Runs the play update of one level of Fezzle Fighter with a bot at the controls, "
            "without a window, sound or OpenGL, and prints a report: the steps run, the time "
            "per step, the rooms, objects and guards, kills against the target, whether the "
            "level was won or lost and where the hero ended. Level authors see whether a level "
            "holds together; tests and benchmarks drive the game logic with it.",
            {options(), exit_status()}};
}

std::string sim_usage(const std::string& name) {
    // Rebuilt on each call from the manual, so --help matches the manual page text.
    return format_usage(sim_manual(name));
}
