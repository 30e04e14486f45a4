#include "app/frame_profiler.h"
#include "app/game_services_options.h"
#include "app/shell.h"
#include "app/shell_state.h"
#include "app/timer.h"
#include "audio/music_player.h"
#include "game/game.h"
#include "input/input.h"
#include "platform/input_sdl.h"
#include "render/gl_backend.h"
#include "render/renderer.h"
#include "tasks/task_manager.h"
#include "texgen/texture_generator.h"

#include <cstdio>
#include <memory>

namespace {

// The singletons of one window's life, created in this order by app_init and
// released after the tear-down, before the GL context goes.
struct Singletons {
    std::unique_ptr<TaskManager_c> task_manager;
    std::unique_ptr<GlBackend_c> graphics;
    std::unique_ptr<Renderer_c> renderer;
    std::unique_ptr<Game_c> game;
    std::unique_ptr<Timer_c> timer;
    std::unique_ptr<MusicPlayer_c> music;
    std::unique_ptr<Input_c> input;
};
Singletons singletons;

void update_title_statistics(float dt_ms) {
    shell.title_time_ms += dt_ms;
    shell.title_frames += 1;
    if (shell.title_time_ms > 1000.0f) {
        if (singletons.renderer->is_windowed()) {
            char title[128];
            int fps = static_cast<int>(static_cast<float>(shell.title_frames) * 1000.0f /
                                       shell.title_time_ms);
            std::snprintf(title, sizeof(title), "%s - FPS: %d - frame time: %.1fms",
                          singletons.game->title(), fps,
                          shell.title_time_ms / static_cast<float>(shell.title_frames));
            set_window_title(shell.window, title);
        }
        shell.title_time_ms = 0.0f;
        shell.title_frames = 0;
    }
}

} // namespace

bool app_init(GlWindow_c* window, int32_t* keys) {
    shell.window = window;
    shell.keys = keys;

    singletons.task_manager =
        std::make_unique<TaskManager_c>(app_options.worker_threads, TASK_RING_CAPACITY);
    singletons.graphics = std::make_unique<GlBackend_c>();
    singletons.graphics->set_viewport(window->drawable_width, window->drawable_height);
    TextureGenerator_c::publish_labels(app_options.overlay());
    singletons.renderer = std::make_unique<Renderer_c>(*singletons.graphics, app_options.overlay());
    GameServices services;
    services.renderer = singletons.renderer.get();
    services.tasks = singletons.task_manager.get();
    fill_from_options(services, app_options);
    singletons.game = std::make_unique<Game_c>(services);
    singletons.timer = std::make_unique<Timer_c>();
    singletons.music = std::make_unique<MusicPlayer_c>();
    singletons.game->set_music(singletons.music.get());

    singletons.renderer->set_view_defaults();
    singletons.renderer->set_windowed(window->full_screen_mode == 0);
    init_input_devices(window);
    singletons.renderer->text_printer.set_font_texture(18);
    if (!singletons.renderer->is_windowed())
        show_mouse_cursor(false);
    FrameProfiler::init(app_options.worker_threads + 4);
    singletons.game->start();
    singletons.input = std::make_unique<Input_c>(input_device_state(), show_mouse_cursor);
    singletons.game->set_input(singletons.input.get());
    return true;
}

void app_viewport(int width, int height) {
    if (singletons.graphics)
        singletons.graphics->set_viewport(width, height);
}

void app_resize(int width, int height) {
    if (singletons.renderer)
        singletons.renderer->resize(width, height);
}

void app_update(uint32_t) {
    if (!singletons.game->running())
        request_quit(shell.window);
    // F2 switches between the normal and the maximised window, once per press.
    if (app_options.full_screen)
        return;
    if (shell.keys[VK_F2] != 0) {
        if (shell.toggle_armed) {
            set_window_maximised(shell.window, !shell.maximised);
            shell.maximised = !shell.maximised;
            shell.toggle_armed = false;
        }
    } else {
        shell.toggle_armed = true;
    }
}

void app_frame() {
    Renderer_c& renderer = *singletons.renderer;
    float dt_ms = static_cast<float>(singletons.timer->elapsed_ms());
    singletons.timer->reset();

    FrameProfiler::end_frame();
    FrameProfiler::begin_frame();
    int main_lane = FrameProfiler::main_lane();
    poll_input_devices();
    singletons.game->update(dt_ms * 0.001f);
    FrameProfiler::mark(main_lane, 0x0000FF);
    singletons.game->draw();
    FrameProfiler::mark(main_lane, 0x00FF00);
    FrameProfiler::draw_bars(renderer);

    renderer.begin_frame();
    renderer.draw();
    renderer.end_frame();
    FrameProfiler::mark(main_lane, 0xFF0000);

    // Every task of the frame has finished before the next frame begins.
    singletons.task_manager->drain();
    if (singletons.game->session().debug_switches().finish_gl) {
        singletons.graphics->finish();
        FrameProfiler::mark(main_lane, 0xFF007F);
    }

    if (app_options.overlay())
        update_title_statistics(dt_ms);
    FrameProfiler::mark(main_lane, 0x00FFFF);
}

void app_shutdown() {
    singletons.game->shutdown();
    shutdown_input_devices();
    // Released in reverse order of creation, while the GL context still exists.
    singletons.input.reset();
    singletons.music.reset();
    singletons.timer.reset();
    singletons.game.reset();
    singletons.renderer.reset();
    singletons.graphics.reset();
    singletons.task_manager.reset();
}
