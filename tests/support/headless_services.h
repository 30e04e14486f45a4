// What a test needs to run a whole Game_c without a window: a recording
// graphics backend and its renderer, inline tasks, the input devices a test
// fills frame by frame and the real Input_c over them, and the GameServices
// record pointing at them with no sound, no music and no start delay.
// Main thread only; the game made from it must go before it.
#pragma once

#include "../render/recording_backend.h"
#include "game/game_services.h"
#include "input/input.h"
#include "platform/input_devices.h"
#include "render/renderer.h"
#include "tasks/task_manager.h"

struct HeadlessServices {
    // `overlay`: the overlay build (debug keys, the statistics overlay).
    GameServices services(bool overlay);

    RecordingBackend_c backend;
    Renderer_c renderer{backend, true};
    TaskManager_c tasks{0, 64};
    InputDeviceState devices;
    Input_c input{&devices};
};
