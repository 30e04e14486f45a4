// A headless game playing a level text of the test's own, given as the "-l"
// file: inline tasks, every room build waited for, no window, no sound.
#pragma once

#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/headless/headless_game.h"

class FileLevelGame_c {
  public:
    // After this the level has started and its first room is built; the
    // hero appears in the first frame the test runs.
    explicit FileLevelGame_c(std::string text) : saved(app_options), level(std::move(text)) {
        app_options.level_file_text = reinterpret_cast<const uint8_t*>(level.data());
        app_options.level_file_size = static_cast<int32_t>(level.size());
        headless = std::make_unique<HeadlessGame_c>(0, 0, 1, 1024);
        game = headless->game.get();
        headless->frames(1);
    }
    ~FileLevelGame_c() {
        headless.reset();
        app_options = saved;
    }
    FileLevelGame_c(const FileLevelGame_c&) = delete;
    FileLevelGame_c& operator=(const FileLevelGame_c&) = delete;

    void frames(int count) { headless->frames(count); }
    // Relaxing for a frame: the first control input, which starts the clock.
    void act() {
        headless->devices.set_key(KEY_C, true);
        frames(1);
        headless->devices.set_key(KEY_C, false);
    }

    AppOptions saved;
    std::string level;
    std::unique_ptr<HeadlessGame_c> headless;
    Game_c* game = nullptr;
};
