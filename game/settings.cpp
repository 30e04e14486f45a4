/*
 * Holds this run's clouds mode, ghost switch and texture quality as atomics behind getters and
 * setters. The two ranged setters ignore values outside 0 to their count minus one, so readers
 * only see values in range.
 */
#include "game/settings.h"

#include <atomic>

namespace {

// Lone values that order nothing else: relaxed loads and stores are enough.
std::atomic<int32_t> current_clouds_mode{CLOUDS_SCROLL_ONLY};
// 2 is High, the top of the three qualities.
std::atomic<int32_t> current_texture_quality{2};
std::atomic<bool> current_ghosts_shown{true};

} // namespace

int32_t clouds_mode() {
    return current_clouds_mode.load(std::memory_order_relaxed);
}

void set_clouds_mode(int32_t mode) {
    if (mode >= 0 && mode < CLOUDS_MODE_COUNT)
        current_clouds_mode.store(mode, std::memory_order_relaxed);
}

bool ghosts_shown() {
    return current_ghosts_shown.load(std::memory_order_relaxed);
}

void set_ghosts_shown(bool shown) {
    current_ghosts_shown.store(shown, std::memory_order_relaxed);
}

int32_t texture_quality() {
    return current_texture_quality.load(std::memory_order_relaxed);
}

void set_texture_quality(int32_t quality) {
    if (quality >= 0 && quality < TEXTURE_QUALITY_COUNT)
        current_texture_quality.store(quality, std::memory_order_relaxed);
}
