#include "audio/sound_setting.h"

#include <atomic>

namespace {

// A lone value that orders nothing else: relaxed loads and stores are enough.
std::atomic<int32_t> current_setting{SOUND_MUSIC_AND_EFFECTS};

} // namespace

void set_sound_setting(int32_t setting) {
    if (setting >= 0 && setting < SOUND_SETTING_COUNT)
        current_setting.store(setting, std::memory_order_relaxed);
}

int32_t sound_setting() {
    return current_setting.load(std::memory_order_relaxed);
}

const char* sound_setting_name(int32_t setting) {
    switch (setting) {
    case SOUND_MUSIC_AND_EFFECTS:
        return "Music and sound effects";
    case SOUND_EFFECTS_ONLY:
        return "Sound effects only";
    case SOUND_OFF:
        return "Off";
    default:
        return "";
    }
}
