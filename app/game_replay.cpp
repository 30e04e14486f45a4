#include "app/game_replay.h"

#include "game/game.h"
#include "replay/replay_file.h"
#include "world/level_hash.h"
#include "world/level_table.h"

// The format keeps its own bound on a header's level so as not to read the
// level table; a level added to the table must be one a replay can name.
static_assert(MAX_REPLAY_LEVEL == LEVEL_COUNT - 1);

bool GameReplay_c::load(const char* path, LevelText file_level, std::string& error) {
    player.reset();
    if (!read_replay_file(path, replay, error))
        return false;
    LevelTable table = make_level_table();
    refresh_file_level(table, file_level);
    const LevelText text = level_text(table, replay.level);
    if (text.bytes == nullptr || text.count <= 0) {
        error = replay.level == FILE_LEVEL
                    ? "the replay was recorded on a level file: start with -l and that file"
                    : "the replay's level " + std::to_string(replay.level) + " does not exist";
        return false;
    }
    if (level_text_hash(text) != replay.level_hash) {
        error =
            "the replay was recorded on another version of level " + std::to_string(replay.level);
        return false;
    }
    player = std::make_unique<ReplayPlayer_c>(replay);
    return true;
}

void GameReplay_c::begin(Game_c& game) const {
    game.begin_level_afresh(replay.level, replay.seed);
    // The player's own play goes on with his controls and texture quality.
    if (replay.live)
        game.start_watching(replay.bindings, replay.texture_quality, false);
}

bool GameReplay_c::next_frame(Game_c& game, InputDeviceState& devices) {
    if (player == nullptr)
        return false;
    bool restart = false;
    if (!player->next(devices, restart, timing, rooms)) {
        player.reset();
        timing = ReplayFrameTiming{};
        game.take_only_rooms(nullptr);
        return false;
    }
    game.take_only_rooms(replay.live ? &rooms : nullptr);
    if (restart)
        game.session().set_lost(true);
    return true;
}
