/*
 * Carries out one shurivex-sim invocation. Options are parsed; help or version is answered with
 * nothing run. A replay, if named, is read, its header adopted into the options and its level text
 * checked by hash. A tape is then built for playback, recording and progress. After run_simulation
 * returns, the recording is written and the report printed, in that order, so a failed write
 * leaves no report on `out`.
 */
#include "app/headless/sim_command.h"

#include "app/headless/headless_runner.h"
#include "app/headless/sim_manual.h"
#include "replay/replay_file.h"

#include "app/command_line.h"

#include <cinttypes>
#include <string>

namespace {

// The run takes level, seed and bot from the replay; what the command line
// said of them must agree.
bool adopt_replay_header(const Replay& replay, SimOptions& options, std::string& error) {
    // Only the first disagreement is reported. The checks come before anything is adopted, so a
    // failure leaves `options` as the command line set it. Level 0 needs --file because the
    // level's text comes from that file.
    if (options.level_given && options.level != replay.level)
        error = "--level " + std::to_string(options.level) + " but the replay is of level " +
                std::to_string(replay.level);
    else if (options.seed_given && options.seed != replay.seed)
        error = "--seed " + std::to_string(options.seed) +
                " but the replay was recorded with seed " + std::to_string(replay.seed);
    else if (options.bot_given && options.bot != replay.bot)
        error = std::string("--bot ") + sim_bot_name(options.bot) +
                " but the replay was recorded with the " + sim_bot_name(replay.bot) + " bot";
    else if (replay.level == 0 && options.file.empty())
        error = "the replay is of a level file (level 0): name it with --file";
    if (!error.empty())
        return false;
    // From here on the run plays the replay's level, seed and bot, whatever the defaults were.
    options.level = replay.level;
    options.seed = replay.seed;
    options.bot = replay.bot;
    return true;
}

std::string hex(uint64_t value) {
    // Sixteen hex digits and the terminating zero fit in 20 bytes.
    char text[20];
    std::snprintf(text, sizeof(text), "%016" PRIx64, value);
    return text;
}

bool check_level_hash(const Replay& replay, const SimOptions& options, std::string& error) {
    // The hash is taken from the text the run would play now, so any edit to the level or its file
    // since recording shows as a mismatch.
    const uint64_t hash = sim_level_hash(options);
    if (hash == replay.level_hash)
        return true;
    error = "the replay was recorded on a level text with hash " + hex(replay.level_hash) +
            ", but level " + std::to_string(options.level) + " here hashes to " + hex(hash) +
            " (the level has changed: record the replay again)";
    return false;
}

} // namespace

bool load_replay(SimOptions& options, Replay& replay, std::string& error) {
    if (!read_replay_file(options.replay_file, replay, error))
        return false;
    if (adopt_replay_header(replay, options, error) && check_level_hash(replay, options, error))
        return true;
    // Header and hash errors get the replay's path in front; errors from reading the file return
    // as read_replay_file wrote them.
    error = options.replay_file + ": " + error;
    return false;
}

int run_sim_command(int argc, const char* const* argv, FILE* out, FILE* err) {
    SimOptions options;
    std::string error;
    // The name the messages and usage text use.
    const std::string name = started_name(argc, argv, "shurivex-sim");
    if (!parse_sim_options(argc, argv, options, error)) {
        std::fprintf(err, "%s: %s\n%s", name.c_str(), error.c_str(), sim_usage(name).c_str());
        return 2;
    }
    if (options.help || options.version) {
        // The parser sets only one of the two flags, the one named first, and returns at once.
        std::fputs((options.help ? sim_usage(name) : version_line(name.c_str())).c_str(), out);
        return 0;
    }
    Replay replay;
    Replay recording;
    SimTape tape;
    if (!options.replay_file.empty()) {
        // load_replay may rewrite level, seed and bot in `options` before the run reads them.
        if (!load_replay(options, replay, error)) {
            std::fprintf(err, "%s: %s\n", name.c_str(), error.c_str());
            return 2;
        }
        tape.play = &replay;
    }
    if (!options.record_file.empty())
        tape.record = &recording;
    if (options.report_every > 0)
        tape.progress = [&](const SimReport& stretch) {
            std::fputs(format_progress(stretch, options.json).c_str(), out);
            std::fflush(out);
        };
    const SimReport report = run_simulation(options, tape);
    if (tape.record != nullptr) {
        // append_frame stops at MAX_REPLAY_FRAMES, so fewer recorded frames than run frames means
        // the recording would be cut short. Nothing is written and the exit code is 1.
        if (recording.frames < report.frames) {
            std::fprintf(err,
                         "shurivex-sim: %s: the run's %" PRId64
                         " frames are more than a replay holds\n",
                         options.record_file.c_str(), report.frames);
            return 1;
        }
        if (!write_replay_file(options.record_file, recording, error)) {
            std::fprintf(err, "%s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
    }
    // The report is printed last, only after any recording has been written.
    std::fputs(format_report(report, options.json).c_str(), out);
    return 0;
}
