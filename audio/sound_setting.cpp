/*
 * Holds the sound setting and the music and effects volumes as process-wide atomics. Each setter
 * drops out-of-range values, so readers only ever see a valid one. Volumes map to a squared gain,
 * and for music to a 16-bit level in both halves of a word, which is sent to the MIDI output.
 */
#include "audio/sound_setting.h"

#include "platform/midi_stream.h"

#include <atomic>

namespace {

// A lone value that orders nothing else: relaxed loads and stores are enough.
std::atomic<int32_t> current_setting{SOUND_MUSIC_AND_EFFECTS};
std::atomic<int32_t> current_music_volume{MUSIC_VOLUME_DEFAULT};
std::atomic<int32_t> current_effects_volume{VOLUME_PERCENT_MAX};

bool volume_valid(int32_t percent) {
    return percent >= 0 && percent <= VOLUME_PERCENT_MAX;
}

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

void set_music_volume(int32_t percent) {
    if (!volume_valid(percent))
        return;
    current_music_volume.store(percent, std::memory_order_relaxed);
    // The music volume reaches the MIDI output at once, while the effects volume is read by the
    // mixer on every block.
    set_midi_volume(music_midi_volume(percent));
}

int32_t music_volume() {
    return current_music_volume.load(std::memory_order_relaxed);
}

void set_effects_volume(int32_t percent) {
    if (volume_valid(percent))
        current_effects_volume.store(percent, std::memory_order_relaxed);
}

int32_t effects_volume() {
    return current_effects_volume.load(std::memory_order_relaxed);
}

float volume_gain(int32_t percent) {
    if (percent <= 0)
        return 0.0f;
    if (percent >= VOLUME_PERCENT_MAX)
        return 1.0f;
    float fraction = static_cast<float>(percent) / VOLUME_PERCENT_MAX;
    // Squared for a gentler low end: half of VOLUME_PERCENT_MAX gives a gain of 0.25.
    return fraction * fraction;
}

uint32_t music_midi_volume(int32_t percent) {
    // Adding 0.5 rounds to the nearest level, and full gain gives 65535 in each half.
    uint32_t level = static_cast<uint32_t>(volume_gain(percent) * 65535.0f + 0.5f);
    return level << 16 | level;
}
