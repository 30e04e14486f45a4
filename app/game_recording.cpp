#include "app/game_recording.h"

#include "actors/character.h"
#include "game/game.h"
#include "replay/replay_file.h"
#include "world/level_hash.h"
#include "world/level_table.h"

#include <cstdio>
#include <utility>

GameRecording_c::GameRecording_c(std::string path, LevelText file_level)
    : path(std::move(path)), file_level(file_level) {}

bool GameRecording_c::before_update(Game_c& game, uint32_t seed) {
    if (state == State::Waiting && game.target_state() == GameState::Play &&
        game.state() != GameState::Play && !game.resume_requested()) {
        const int32_t level = game.session().level_index();
        LevelTable table = make_level_table();
        refresh_file_level(table, file_level);
        replay = Replay{};
        replay.level = level;
        replay.seed = seed;
        replay.level_hash = level_text_hash(level_text(table, level));
        replay.bot = SimBot::Idle;
        game.begin_level_afresh(level, seed);
        state = State::Recording;
        entered_play = false;
        std::fprintf(stderr, "Recording level %d into %s\n", static_cast<int>(level), path.c_str());
    }
    return recording();
}

void GameRecording_c::record(const InputDeviceState& devices) {
    if (recording())
        append_frame(replay, devices, false);
}

void GameRecording_c::after_update(const Game_c& game) {
    if (!recording())
        return;
    if (game.state() == GameState::Play)
        entered_play = true;
    else if (entered_play)
        write(game);
}

void GameRecording_c::finish(const Game_c& game) {
    if (recording())
        write(game);
}

// Into a temporary file beside the target, then renamed over it, so a crash
// or a full disk never leaves half a recording under the name asked for.
void GameRecording_c::write(const Game_c& game) {
    state = State::Done;
    const std::string temporary = path + ".part";
    std::string error;
    if (!write_replay_file(temporary, replay, error) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error.empty())
            error = path + ": cannot be written";
        std::remove(temporary.c_str());
        std::fprintf(stderr, "Recording not saved: %s\n", error.c_str());
        return;
    }
    // Where the hero ended, as the runner's report says it, so a script can
    // check that the replay plays to the same place.
    const Character_c* hero = game.session().hero_character();
    const Vec3 head = hero != nullptr ? hero->head_position() : Vec3();
    std::fprintf(stderr, "Recording of level %d saved: %s (%lld frames), hero at (%.4f, %.4f)\n",
                 static_cast<int>(replay.level), path.c_str(),
                 static_cast<long long>(replay.frames), head.x, head.y);
}
