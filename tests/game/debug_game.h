// A whole Game_c on the Play screen for the debug tests: a recording renderer
// in the overlay build, inline tasks, no sound and no music, and the real
// Input_c reading a device record the test fills frame by frame.
#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "actors/object.h"
#include "app/app_options.h"
#include "game/game.h"
#include "input/input.h"
#include "render/renderer.h"
#include "support/headless_services.h"
#include "tasks/task_manager.h"

class DebugGame_c {
  public:
    // `overlay`: the overlay build, whose play update reads the debug keys.
    explicit DebugGame_c(bool overlay = true) : saved(app_options) {
        app_options.variant = BuildVariant::Overlay;
        app_options.profiling = 1;
        devices.keyboard_present = true;
        devices.mouse.present = true;
        game = std::make_unique<Game_c>(headless.services(overlay));
        game->show_play_screen();
    }
    ~DebugGame_c() {
        game.reset();
        app_options = saved;
    }
    DebugGame_c(const DebugGame_c&) = delete;
    DebugGame_c& operator=(const DebugGame_c&) = delete;

    // One poll: exactly these keys and mouse buttons held, the mouse moved by
    // (dx, dy) counts.
    void poll(std::initializer_list<InputCode> held, float dx = 0.0f, float dy = 0.0f) {
        for (int code = FIRST_KEY_CODE; code <= LAST_KEY_CODE; ++code)
            devices.set_key(code, false);
        for (uint8_t& button : devices.mouse.buttons)
            button = 0;
        for (InputCode code : held) {
            if (is_button_code(code))
                devices.mouse.buttons[code - FIRST_BUTTON_CODE] = 1;
            else
                devices.set_key(code, true);
        }
        devices.mouse.axes[AXIS_X] = dx;
        devices.mouse.axes[AXIS_Y] = dy;
        input.update();
    }
    // A poll with the keys down, then the debug keys; their F3 answer.
    bool press(std::initializer_list<InputCode> held, float dx = 0.0f, float dy = 0.0f) {
        poll(held, dx, dy);
        return game->session().handle_debug_keys();
    }

    // Starts `text` as the "-l" level and waits for the job thread to build
    // the hero's room; false if it never comes.
    bool start_file_level(const std::string& text) {
        level = text;
        PlaySession_c& play = game->session();
        play.set_file_level(LevelText{reinterpret_cast<const uint8_t*>(level.data()),
                                      static_cast<int32_t>(level.size())});
        play.set_level_index(0);
        play.start_level();
        for (int tries = 0; tries < 2000 && play.rooms().room_count() == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            play.take_built_rooms();
        }
        play.look_for_hero();
        return play.hero_character() != nullptr;
    }

    AppOptions saved;
    HeadlessServices headless;
    RecordingBackend_c& backend = headless.backend;
    Renderer_c& renderer = headless.renderer;
    InputDeviceState& devices = headless.devices;
    Input_c& input = headless.input;
    std::string level;
    std::unique_ptr<Game_c> game; // last: goes first
};
