/*
 * Records each level the player plays and writes it out when it is won in a new best time.
 * after_update runs once a frame and watches two counters. A change in the level-start count
 * begins a recording, and frames join it while the game is in play. A change in the win count ends
 * it, and the run is written only if intact. load refuses any file that is not a live run of that
 * level on its current text.
 */
#include "app/best_runs.h"

#include "core/random.h"
#include "game/game.h"
#include "game/settings.h"
#include "platform/file_store.h"
#include "replay/replay_file.h"
#include "world/level_hash.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>

namespace {

// Room for a few minutes of play before the recording grows (between frames).
constexpr size_t RESERVED_CONTROLS = 60 * 60 * 5 * 4;
// 18000 lines, and four times as many controls.
constexpr size_t RESERVED_LINES = 60 * 60 * 5;

} // namespace

BestRuns_c::BestRuns_c(std::string folder, LevelText file_level)
    : folder(std::move(folder)), file_level(file_level), levels(make_level_table()) {
    refresh_file_level(levels, file_level);
}

std::string BestRuns_c::path(int32_t level) const {
    if (folder.empty())
        return "";
    char name[64];
    if (level == 0) {
        // The "-l" file may be any level: it is known by its text.
        std::snprintf(name, sizeof(name), "/file-%016" PRIx64 ".replay",
                      level_text_hash(file_level));
    } else {
        // Level 3, for example, gives folder + "/level-03.replay".
        std::snprintf(name, sizeof(name), "/level-%02d.replay", static_cast<int>(level));
    }
    return folder + name;
}

bool BestRuns_c::has_run(int32_t level) const {
    const std::string file = path(level);
    std::error_code error;
    // The error_code overload reports a failed check as false rather than throwing, so an
    // unreadable folder counts as no run.
    return !file.empty() && std::filesystem::exists(file, error);
}

bool BestRuns_c::load(int32_t level, Replay& loaded, std::string& error) const {
    const std::string file = path(level);
    if (file.empty() || level < 0 || level >= LEVEL_COUNT) {
        error = "no best run is kept";
        return false;
    }
    if (!read_replay_file(file, loaded, error))
        return false;
    if (!loaded.live || loaded.level != level) {
        error = file + ": not a best run of level " + std::to_string(level);
        return false;
    }
    // A run recorded on other level text would not play again as it went.
    if (loaded.level_hash != level_text_hash(level_text(levels, level))) {
        error = "the level has changed since its best run";
        return false;
    }
    return true;
}

void BestRuns_c::after_update(const Game_c& game, const InputDeviceState& devices,
                              const ReplayFrameTiming& timing) {
    const PlaySession_c& session = game.session();
    // A best run played back is no attempt of the player's.
    if (game.watching()) {
        recording_ = false;
        // Keeping seen_starts current means the watched run's own level start does not begin a
        // recording once the watch ends.
        seen_starts = session.level_starts();
        return;
    }
    if (session.level_starts() != seen_starts) {
        seen_starts = session.level_starts();
        // Wins are counted from this start on, so an earlier win cannot end the new recording.
        seen_wins = game.wins_recorded();
        begin(game, devices, timing);
        return;
    }
    if (!recording_)
        return;
    if (game.state() != GameState::Play) {
        // recording_ stays on, so later frames are still appended and the win still ends the run,
        // but it is never written.
        intact = false;
        return;
    }
    const std::vector<int32_t>& rooms = session.rooms().last_taken();
    if (!append_frame(replay, devices, timing, rooms.data(), rooms.size()))
        intact = false;
    // The winning frame has been appended by now, so the run ends on it.
    if (game.wins_recorded() == seen_wins)
        return;
    seen_wins = game.wins_recorded();
    recording_ = false;
    if (game.new_best_time() && intact)
        write();
}

// The level has just started, at the end of this frame's update; a replay
// plays this frame as the one in which a new game starts its level.
void BestRuns_c::begin(const Game_c& game, const InputDeviceState& devices,
                       const ReplayFrameTiming& timing) {
    const PlaySession_c& session = game.session();
    recording_ = !folder.empty();
    intact = true;
    if (!recording_)
        return;
    replay.controls.clear();
    replay.runs.clear();
    replay.frames = 0;
    replay.controls.reserve(RESERVED_CONTROLS);
    replay.runs.reserve(RESERVED_LINES);
    replay.level = session.level_index();
    replay.seed = game_seed();
    replay.level_hash = level_text_hash(session.level_text());
    replay.bot = SimBot::Idle;
    replay.live = true;
    replay.texture_quality = texture_quality();
    replay.bindings = game.services().key_bindings;
    append_frame(replay, devices, timing, nullptr, 0);
}

void BestRuns_c::write() {
    const std::string file = path(replay.level);
    std::string error;
    if (!write_file_atomically(file, format_replay(replay), error)) {
        // On failure written_ is not counted; only this message on stderr tells of it.
        std::fprintf(stderr, "Best run not kept: %s\n", error.c_str());
        return;
    }
    ++written_;
    std::fprintf(stderr, "Best run of level %d kept in %s\n", static_cast<int>(replay.level),
                 file.c_str());
}
