/*
 * Turns the command line into SimOptions. Each option that takes a value consumes the next
 * argument by advancing the loop index, and numbers are checked against inclusive ranges. After
 * the loop, derived settings are filled in: a replay run is checked for options that clash with it
 * and returns early. Player bots get run-to-end and a level-length step count. Level 0 is refused
 * without a file.
 */
#include "app/headless/sim_options.h"

#include <cerrno>
#include <cstdlib>

// Example: a kill target of 15 gives 36000 steps, one of 14 gives 18000.
int32_t player_step_limit(int32_t kill_target) {
    return kill_target >= PLAYER_LONG_KILLS ? PLAYER_LONG_STEPS : PLAYER_STEPS;
}

namespace {

// Base 10, and the whole text must be the number: "12x" fails on `end`, and an overflowing value
// fails on errno. Bounds are inclusive. On failure `out` keeps its old value.
bool read_number(const char* text, long low, long high, long& out) {
    if (text == nullptr || *text == '\0')
        return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

// A replay brings its own level, seed, bot and length; the level's file, if
// any, is checked against its header once that is read.
bool check_replay_options(const SimOptions& options, bool steps_given, std::string& error) {
    // A run cannot both play a replay and record a new one.
    if (!options.record_file.empty()) {
        error = "--record and --replay do not go together";
        return false;
    }
    // `steps_given` is passed in because `options.steps` alone cannot tell an explicit --steps 600
    // from the default.
    if (steps_given || options.restarts > 0 || options.play_on) {
        error = "--replay plays the recorded frames: --steps, --restarts and --play-on do not go "
                "with it";
        return false;
    }
    return true;
}

} // namespace

bool parse_sim_options(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    bool steps_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The next argument, or null after the last. Only options that take a value consume it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        // On success this skips the value so the loop does not read it as an option. The error
        // names the option and its range, e.g. "--threads needs a number from 0 to 32".
        auto need_number = [&](long low, long high) {
            if (!read_number(value, low, high, number)) {
                error = arg + " needs a number from " + std::to_string(low) + " to " +
                        std::to_string(high);
                return false;
            }
            ++i;
            return true;
        };
        // Answered at once, whatever else the command line says.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            (arg == "--version" ? options.version : options.help) = true;
            return true;
        }
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--level") {
            if (!need_number(0, 20))
                return false;
            options.level = static_cast<int32_t>(number);
            options.level_given = true;
        } else if (arg == "--steps") {
            // Zero steps is accepted.
            if (!need_number(0, 100000000))
                return false;
            options.steps = static_cast<int32_t>(number);
            steps_given = true;
        } else if (arg == "--play-on") {
            options.play_on = true;
        } else if (arg == "--report-every") {
            if (!need_number(1, 100000000))
                return false;
            options.report_every = static_cast<int32_t>(number);
        } else if (arg == "--threads") {
            if (!need_number(0, 32))
                return false;
            options.threads = static_cast<int32_t>(number);
        } else if (arg == "--restarts") {
            if (!need_number(0, 1000000))
                return false;
            options.restarts = static_cast<int32_t>(number);
        } else if (arg == "--seed") {
            // The range covers every uint32_t seed.
            if (!need_number(0, 4294967295L))
                return false;
            options.seed = static_cast<uint32_t>(number);
            options.seed_given = true;
        } else if (arg == "--file") {
            if (value == nullptr) {
                error = "--file needs a path";
                return false;
            }
            options.file = value;
            ++i;
        } else if (arg == "--bot") {
            // The bot's value is consumed only when the name is accepted.
            if (!sim_bot_from_name(value, options.bot)) {
                error = "--bot takes idle, right, fight, play or novice";
                return false;
            }
            options.bot_given = true;
            ++i;
        } else if (arg == "--record" || arg == "--replay") {
            if (value == nullptr) {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--record" ? options.record_file : options.replay_file) = value;
            ++i;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // A replay skips the player-bot defaults and the level-0 check: level and bot come from its
    // header later, and load_replay checks level 0 against --file then.
    if (!options.replay_file.empty())
        return check_replay_options(options, steps_given, error);
    if (options.bot == SimBot::Play || options.bot == SimBot::Novice) {
        // A player plays until the level ends, within the level's step limit.
        options.until_end = !options.play_on;
        if (!steps_given) {
            // `player_length` tells run_simulation to use the level's limit, which may be the
            // longer one, in place of these steps.
            options.steps = PLAYER_STEPS;
            options.player_length = true;
        }
    }
    // Reached with the default level 1 unless --level 0 was given.
    if (options.level == 0 && options.file.empty()) {
        error = "--level 0 needs --file";
        return false;
    }
    return true;
}
