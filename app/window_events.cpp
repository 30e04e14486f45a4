/*
 * Turns window events into the shell's state: the key flags, whether frames run, and whether the
 * message loop ends for good or only to re-create the window.
 */
#include "app/shell.h"
#include "app/shell_state.h"

void request_quit(GlWindow_c*) {
    post_quit();
    // Cleared so that the outer loop in run_game stops instead of making a new window.
    shell.recreate_window = 0;
}

void handle_window_event(GlWindow_c* window, const WindowEvent& event) {
    switch (event.type) {
    case WindowEventType::Minimised:
        window->active = 0;
        break;
    case WindowEventType::Resized:
        window->active = 1;
        app_viewport(event.width, event.height);
        app_resize(event.width, event.height);
        break;
    case WindowEventType::Close:
        request_quit(window);
        break;
    case WindowEventType::KeyDown:
        // A key outside the array is dropped rather than written past its end.
        if (event.key >= 0 && event.key < KEY_ARRAY_SIZE)
            window->keys[event.key] = 1;
        break;
    case WindowEventType::KeyUp:
        if (event.key >= 0 && event.key < KEY_ARRAY_SIZE)
            window->keys[event.key] = 0;
        break;
    case WindowEventType::ToggleFullScreen:
        // The message loop ends with the window still to be re-created, in the other mode.
        shell.full_screen_request = shell.full_screen_request == 1 ? 0 : 1;
        post_quit();
        break;
    default:
        break;
    }
}
