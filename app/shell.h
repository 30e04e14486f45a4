// The application shell: process entry, the outer loop that (re)creates the
// window, start-up of the singletons, the message loop and the frame. A frame
// flows one way: clock, input, game update (tasks), game draw (batches),
// renderer replay, task barrier, title statistics, swap. Main thread only.
#pragma once

#include "app/app_options.h"
#include "platform/window.h"

// The whole program: options, windows, frames, tear-down. Returns the process
// exit code: 0 after a normal end, 1 when no window could be made (or a
// timedemo could not write its frame times), 2 when a timedemo's recording
// cannot be played, -1 when the
// video system could not be started.
int run_game(int argc, const char* const* argv, BuildVariant variant);

// Start-up after a window exists: creates the singletons in their fixed order.
bool app_init(GlWindow_c* window, int32_t* keys);
// The full-screen switch made a new window (same GL context): the game, its
// threads and its textures carry on in it.
void app_window_changed(GlWindow_c* window);
// The client area changed size (pixels).
void app_resize(int width, int height);
// The GL viewport: the window's drawable area in pixels.
void app_viewport(int width, int height);
// Once per pass of the message loop while the window is active.
void app_update(uint32_t elapsed_ticks);
// One frame; true when it drew a new picture, false when the one on the
// screen still shows it (then there is nothing to swap).
bool app_frame();
// Tear-down before the window is destroyed.
void app_shutdown();
// Ends the message loop, and the program with it.
void request_quit(GlWindow_c* window);

// Turns one window event into the shell's state (the window procedure).
void handle_window_event(GlWindow_c* window, const WindowEvent& event);
