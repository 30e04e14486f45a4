/*
 * Converts between SimBot values and their names; the reverse lookup tries each bot's name in
 * turn, so the names live in one switch.
 */
#include "replay/replay_bot.h"

#include <cstring>
#include <initializer_list>

const char* sim_bot_name(SimBot bot) {
    switch (bot) {
    case SimBot::Right:
        return "right";
    case SimBot::Fight:
        return "fight";
    case SimBot::Play:
        return "play";
    case SimBot::Novice:
        return "novice";
    // Idle and any value outside the enum both come out as idle.
    default:
        return "idle";
    }
}

bool sim_bot_from_name(const char* name, SimBot& bot) {
    for (SimBot each : {SimBot::Idle, SimBot::Right, SimBot::Fight, SimBot::Play, SimBot::Novice}) {
        if (name != nullptr && std::strcmp(name, sim_bot_name(each)) == 0) {
            bot = each;
            return true;
        }
    }
    return false;
}
