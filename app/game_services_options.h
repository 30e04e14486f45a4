// The game's services filled from the process options: which build this is,
// the "-l" level file and the texture quality the run starts with. The window
// and the headless runner both start their game through it.
#pragma once

#include "app/app_options.h"
#include "game/game_services.h"

inline void fill_from_options(GameServices& services, const AppOptions& options) {
    services.overlay = options.overlay();
    services.file_level = LevelText{options.level_file_text, options.level_file_size};
    services.texture_quality = options.texture_quality;
    services.key_bindings = options.key_bindings;
}
