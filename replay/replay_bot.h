// The bots a replay's header can name ("bot play"), the one that played the
// run: the runner reports it and refuses a --bot that disagrees with it. The
// runner's --bot and the game's -bot take the same names.
#pragma once

enum class SimBot { Idle, Right, Fight, Play, Novice };

const char* sim_bot_name(SimBot bot);
// The bot of that name ("idle", "right", "fight", "play", "novice"); false for any other.
bool sim_bot_from_name(const char* name, SimBot& bot);
