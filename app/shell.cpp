#include "app/shell.h"

#include "app/command_line.h"
#include "app/frame_pacer.h"
#include "app/shell_state.h"
#include "app/timedemo.h"
#include "platform/clock.h"
#include "platform/freed_memory.h"
#include "texgen/stored_images.h"

#include <cstdio>
#include <string>

AppOptions app_options;
ShellState shell;

namespace {

// The outer loop's inner part: messages first; a frame whenever none is
// waiting and the window is shown; sleep while it is minimised. Frames come no
// faster than the cap, in case the swap does not wait for the display.
void run_message_loop(GlWindow_c* window) {
    // A timedemo measures how fast frames can come: nothing holds them back.
    const int32_t cap = app_options.timedemo_path != nullptr
                            ? 0
                            : frame_cap(app_options.max_fps, display_refresh_rate(window));
    FramePacer_c pacer(cap, performance_frequency());
    // A frame that drew nothing new is not swapped, so no swap waits for the
    // display: without a cap of its own it would come at once, again and again.
    FramePacer_c unchanged_pacer(cap > 0 || app_options.timedemo_path != nullptr
                                     ? cap
                                     : frame_cap(-1, display_refresh_rate(window)),
                                 performance_frequency());
    for (;;) {
        WindowEvent event = peek_window_event(window);
        if (event.type == WindowEventType::Quit)
            return;
        if (event.type != WindowEventType::None) {
            handle_window_event(window, event);
            continue;
        }
        if (window->active) {
            uint32_t now = tick_count();
            app_update(now - window->last_tick);
            window->last_tick = now;
            if (app_frame()) {
                swap_buffers(window);
                pacer.pace();
            } else {
                unchanged_pacer.pace();
            }
        } else {
            wait_window_event();
        }
    }
}

} // namespace

int run_game(int argc, const char* const* argv, BuildVariant variant) {
    // Answered before anything starts, so they work without a display or sound.
    const std::string name = started_name(argc, argv, variant);
    const char* unknown = nullptr;
    switch (find_command_line_request(argc, argv, variant, &unknown)) {
    case CommandLineRequest::Help:
        std::fputs(help_text(variant, name).c_str(), stdout);
        return 0;
    case CommandLineRequest::Version:
        std::fputs(version_line(name.c_str()).c_str(), stdout);
        return 0;
    case CommandLineRequest::BadUsage:
        std::fprintf(stderr, "%s: unknown option %s\n%s", name.c_str(), unknown,
                     help_text(variant, name).c_str());
        return 2;
    case CommandLineRequest::Play:
        break;
    }
    keep_freed_memory_for_reuse();
    app_options.variant = variant;
    app_options.profiling = variant == BuildVariant::Overlay ? 1 : 0;
    // The settings file first: the command line wins over it.
    load_user_settings(app_options);
    parse_command_line(argc, argv, app_options);
    start_keeping_settings(app_options);
    // A timedemo that cannot play says why and opens no window.
    if (app_options.timedemo_path != nullptr) {
        std::string error;
        if (!timedemo_playable(app_options.timedemo_path,
                               LevelText{app_options.level_file_text, app_options.level_file_size},
                               error)) {
            std::fprintf(stderr, "Timedemo not played: %s\n", error.c_str());
            return 2;
        }
    }
    if (app_options.threaded())
        work_out_worker_threads(app_options, count_processors());
    else
        work_out_worker_threads(app_options, 0);

    int32_t keys[KEY_ARRAY_SIZE] = {};
    WindowClassInfo class_info;
    GlWindow_c window;
    window.keys = keys;
    window.class_info = &class_info;
    window.full_screen_mode = app_options.full_screen ? 1 : 0;

    if (!register_window_class(&class_info)) {
        show_error_box("Error Registering Window Class!");
        return -1;
    }
    shell.recreate_window = 1;
    shell.full_screen_request = window.full_screen_mode;

    // One game for the whole run: the full-screen switch makes a new window in
    // the other mode and hands it the GL context, and the level plays on.
    bool started = false;
    for (;;) {
        const GlWindow_c before = window;
        window.full_screen_mode = shell.full_screen_request;
        window.width = 715;
        window.height = 450;
        if (window.full_screen_mode == 1)
            screen_size(&window.width, &window.height);
        if (!started) {
            if (!create_gl_window(&window)) {
                show_error_box("Error Creating OpenGL Window");
                shell.recreate_window = 0;
                unregister_window_class(&class_info);
                // Reported as a failure: a program that could not open its window did not run.
                return 1;
            }
        } else if (!recreate_gl_window(&window)) {
            // No window in the other mode: play on in the one there is.
            window = before;
            shell.full_screen_request = window.full_screen_mode;
        }
        TextureImage icon = window_icon_image();
        set_window_icon(&window, icon.pixels.data(), icon.width, icon.height);
        if (started)
            app_window_changed(&window);
        else
            app_init(&window, keys);
        started = true;
        app_resize(window.width, window.height);
        run_message_loop(&window);
        if (shell.recreate_window == 0)
            break;
    }
    app_shutdown();
    destroy_gl_window(&window);
    unregister_window_class(&class_info);
    keep_user_settings(current_settings(app_options.key_bindings, shell.full_screen_request == 1),
                       true);
    return shell.exit_code;
}
