// The window layer: one SDL window with an OpenGL compatibility context, and the
// translation of the window system's events into the few the shell cares
// about. The shell (app/) decides what each event means; this layer only opens,
// closes and reports. Main thread only: SDL's video functions and the GL
// context belong to the thread that started them.
#pragma once

#include <cstdint>

// What the shell hands the window system when it starts it: the program's
// name. SDL needs no more than that; the record keeps start-up and shut-down
// one call each on any backend.
struct WindowClassInfo {
    const char* class_name = "FezzleFighterOpenGL";
};

// The window record. The entry point owns one for the whole run; each window
// creation fills the handles again.
struct GlWindow_c {
    int32_t* keys = nullptr;       // 256 flags indexed by window key code, 1 while down
    void* native_window = nullptr; // the backend's window (opaque outside platform/)
    void* gl_context = nullptr;    // the backend's GL context (opaque likewise)
    WindowClassInfo* class_info = nullptr;
    const char* title = "Fezzle Fighter";
    int32_t width = 715;
    int32_t height = 450;
    // The area GL draws into, in pixels, as creation found it (larger than
    // width x height on a high-density display); the renderer's viewport.
    int32_t drawable_width = 0;
    int32_t drawable_height = 0;
    int32_t bits = 32;
    int32_t full_screen_mode = 0;
    int32_t active = 0;
    uint32_t last_tick = 0;
};

constexpr int KEY_ARRAY_SIZE = 256;
// The window key code of F2 (see platform/window_keys_sdl.h for the rest).
constexpr int WINDOW_KEY_F2 = 0x71;

// Starts the video system and its event queue; false when no display can be
// reached. The matching call stops it again.
bool register_window_class(WindowClassInfo* info);
void unregister_window_class(WindowClassInfo* info);

// The screen's size in pixels (the first display), 0 x 0 when unknown.
void screen_size(int32_t* width, int32_t* height);

// Creates the window, makes its GL context current and shows it. Full screen is
// the desktop's own mode (no real mode switch); when that is refused the user
// is told once and the window stays windowed at the requested size.
// On false nothing is left behind.
bool create_gl_window(GlWindow_c* window);
bool destroy_gl_window(GlWindow_c* window);
// The full-screen switch: a new window in the mode the record now asks for
// (`full_screen_mode`, `width`, `height`), with the old window's GL context
// made current on it, so that textures and everything else made with it
// carry on. The old window goes once the new one stands; on false it stays
// as it was (the caller puts the record's mode and size back).
bool recreate_gl_window(GlWindow_c* window);

// What the shell hears from the window system, one event at a time.
enum class WindowEventType {
    None,             // nothing was waiting
    Quit,             // the quit posted by post_quit: leaves the message loop
    Close,            // the user closed the window
    Minimised,        // the window was minimised
    Resized,          // restored, maximised or resized: width/height hold the drawable size
    KeyDown,          // key: window key code 0..255, or -1 for keys without one
    KeyUp,            //
    ToggleFullScreen, // Alt+Enter
    Other,            // anything else (input has already seen every event)
};

struct WindowEvent {
    WindowEventType type = WindowEventType::None;
    int32_t width = 0;
    int32_t height = 0;
    int32_t key = -1;
};

// Takes the next waiting event, if any, without blocking.
WindowEvent peek_window_event(GlWindow_c* window);
// Sleeps until an event is waiting (used while minimised).
void wait_window_event();
// Posts the quit that ends the message loop.
void post_quit();

void swap_buffers(GlWindow_c* window);
// The refresh rate of the display the window is on, in frames a second; 0
// when the display does not say (a virtual X server may not).
int32_t display_refresh_rate(GlWindow_c* window);
void set_window_title(GlWindow_c* window, const char* text);
void set_window_maximised(GlWindow_c* window, bool maximised);
void show_mouse_cursor(bool shown);
// The picture beside the title and in the task bar: pixels as 0xAARRGGBB,
// top row first.
void set_window_icon(GlWindow_c* window, const uint32_t* pixels, int32_t width, int32_t height);

// A warning box with the caption "Error"; the text also goes to stderr, since
// there may be no display to show the box on.
void show_error_box(const char* text);
