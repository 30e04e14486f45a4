#include "app/best_run_watch.h"

#include "game/game.h"

#include <chrono>
#include <thread>

namespace {

// How long the end of the run stays on screen before the menu comes back.
constexpr int32_t FRAMES_AFTER_END = 120;

} // namespace

BestRunWatch_c::BestRunWatch_c(const Replay& recorded, Game_c& game)
    : run(recorded), player(std::make_unique<ReplayPlayer_c>(run)) {
    game.begin_level_afresh(run.level, run.seed);
    game.start_watching(run.bindings, run.texture_quality, true);
}

bool BestRunWatch_c::before_update(Game_c& game, bool escape_pressed, InputDeviceState& devices,
                                   ReplayFrameTiming& timing) {
    if (escape_pressed || frames_after_end > FRAMES_AFTER_END) {
        game.take_only_rooms(nullptr);
        game.leave_for_menu();
        return false;
    }
    if (next_read || read_next()) {
        next_read = false;
        devices = next_devices;
        timing = next_timing;
        rooms.swap(next_rooms);
        game.take_only_rooms(&rooms);
        return true;
    }
    // Played out: the end stays on screen, nothing more is taken in.
    ++frames_after_end;
    devices = replay_rest_state();
    timing = ReplayFrameTiming{};
    rooms.clear();
    game.take_only_rooms(&rooms);
    return true;
}

bool BestRunWatch_c::read_next() {
    bool restart = false;
    return player->next(next_devices, restart, next_timing, next_rooms);
}

void BestRunWatch_c::finish_frame(const Game_c& game) {
    if (!next_read)
        next_read = read_next();
    if (!next_read)
        return;
    // A room the run took that this game never asked for would never come:
    // once the job thread has nothing left to do, the run goes on without it.
    for (int32_t index : next_rooms)
        while (!game.session().rooms().has_arrived(index) && game.jobs().pending() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
}
