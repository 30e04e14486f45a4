#include "app/ghost_keeper.h"

#include "game/game.h"
#include "game/settings.h"

#include <cstdio>

GhostKeeper_c::GhostKeeper_c(const BestRuns_c& runs, LevelText file_level)
    : runs(runs), file_level(file_level) {}

void GhostKeeper_c::prepare(int32_t wanted) {
    // Made (or found wanting, said once) for this level and this best run.
    if (wanted == level && made_after_writes == runs.written())
        return;
    maker.reset();
    level = wanted;
    made_after_writes = runs.written();
    Replay run;
    std::string error;
    if (runs.load(wanted, run, error)) {
        maker = std::make_unique<GhostMaker_c>(run, file_level);
        return;
    }
    // A level not yet won has no best run: nothing to say.
    if (runs.has_run(wanted))
        std::fprintf(stderr, "No ghost for level %d: %s\n", static_cast<int>(wanted),
                     error.c_str());
}

void GhostKeeper_c::after_update(Game_c& game) {
    if (!ghosts_shown() || game.watching()) {
        game.set_ghost(nullptr);
        maker.reset();
        level = -1;
        return;
    }
    const PlaySession_c& session = game.session();
    // The menu chose a level: the ghost is made while the screen fades.
    if (game.target_state() == GameState::Play && game.state() != GameState::Play &&
        !game.resume_requested())
        prepare(session.level_index());
    if (maker != nullptr && level == session.level_index())
        maker->follow(session.steps_since_start());
    if (session.level_starts() == seen_starts)
        return;
    seen_starts = session.level_starts();
    prepare(session.level_index());
    game.set_ghost(maker != nullptr ? maker->track() : nullptr);
}
