#include "platform/window.h"

#include "platform/input_sdl.h"
#include "platform/window_keys_sdl.h"

#include <SDL.h>

#include <cstdio>

namespace {

// Our own posted messages travel as SDL user events: the quit that ends the
// message loop (distinct from SDL_QUIT, which means the user wants to leave)
// and nothing else yet.
Uint32 posted_quit_event = 0;

SDL_Window* sdl_window(GlWindow_c* window) {
    return static_cast<SDL_Window*>(window->native_window);
}

void request_gl_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

WindowEvent resized_event(SDL_Window* window) {
    WindowEvent event;
    event.type = WindowEventType::Resized;
    SDL_GL_GetDrawableSize(window, &event.width, &event.height);
    return event;
}

// With no display to reach, SDL falls back to its offscreen driver, whose
// windows nobody sees and nobody can close: the game would run on for ever.
// Such a driver counts only when SDL_VIDEODRIVER asks for it by name.
bool unseen_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return true;
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0)
        return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || SDL_strstr(asked, driver) == nullptr;
}

} // namespace

bool register_window_class(WindowClassInfo*) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    if (unseen_video_driver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (posted_quit_event == 0)
        posted_quit_event = SDL_RegisterEvents(1);
    return posted_quit_event != static_cast<Uint32>(-1);
}

void unregister_window_class(WindowClassInfo*) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void screen_size(int32_t* width, int32_t* height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
    } else {
        *width = 0;
        *height = 0;
    }
}

namespace {

// A hidden window of the record's size in the record's mode, centred on the
// screen; SDL adds the borders for a windowed one. nullptr when none can be made.
SDL_Window* make_window(GlWindow_c* window) {
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* handle =
        SDL_CreateWindow(window->title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         window->width, window->height, flags);
    if (handle == nullptr)
        return nullptr;
    if (window->full_screen_mode == 1) {
        // The desktop's own mode: players on Linux expect no real mode change.
        if (SDL_SetWindowFullscreen(handle, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            SDL_ShowCursor(SDL_DISABLE);
        } else {
            show_error_box("Mode Switch Failed.\nRunning In Windowed Mode.");
            window->full_screen_mode = 0;
        }
    }
    return handle;
}

// The new window is in place with the context current: show it and start its record afresh.
void show_new_window(GlWindow_c* window, SDL_Window* handle) {
    window->native_window = handle;
    SDL_ShowWindow(handle);
    window->active = 1;
    window->drawable_width = window->width;
    window->drawable_height = window->height;
    SDL_GL_GetDrawableSize(handle, &window->drawable_width, &window->drawable_height);
    for (int i = 0; i < KEY_ARRAY_SIZE; ++i)
        window->keys[i] = 0;
    window->last_tick = SDL_GetTicks();
}

} // namespace

bool create_gl_window(GlWindow_c* window) {
    request_gl_attributes();
    SDL_Window* handle = make_window(window);
    if (handle == nullptr)
        return false;

    SDL_GLContext context = SDL_GL_CreateContext(handle);
    if (context == nullptr) {
        SDL_DestroyWindow(handle);
        return false;
    }
    if (SDL_GL_MakeCurrent(handle, context) != 0) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(handle);
        return false;
    }
    // Vsync where the driver allows it; a virtual X server refuses and frames
    // simply run back to back.
    SDL_GL_SetSwapInterval(1);
    SDL_DisableScreenSaver();

    window->gl_context = context;
    show_new_window(window, handle);
    return true;
}

bool recreate_gl_window(GlWindow_c* window) {
    SDL_Window* old_handle = sdl_window(window);
    // Same attributes, same pixel format: the context fits the new window too.
    request_gl_attributes();
    SDL_Window* handle = make_window(window);
    if (handle != nullptr && SDL_GL_MakeCurrent(handle, window->gl_context) != 0) {
        SDL_DestroyWindow(handle);
        handle = nullptr;
        SDL_GL_MakeCurrent(old_handle, window->gl_context);
    }
    if (handle == nullptr)
        return false;
    SDL_DestroyWindow(old_handle);
    if (window->full_screen_mode == 0)
        SDL_ShowCursor(SDL_ENABLE);
    SDL_GL_SetSwapInterval(1);
    show_new_window(window, handle);
    return true;
}

bool destroy_gl_window(GlWindow_c* window) {
    if (window->native_window != nullptr) {
        SDL_GL_MakeCurrent(sdl_window(window), nullptr);
        if (window->gl_context != nullptr)
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(window->gl_context));
        window->gl_context = nullptr;
        SDL_DestroyWindow(sdl_window(window));
        window->native_window = nullptr;
    }
    if (window->full_screen_mode == 1)
        SDL_ShowCursor(SDL_ENABLE);
    return true;
}

WindowEvent peek_window_event(GlWindow_c* window) {
    SDL_Event sdl;
    WindowEvent event;
    if (SDL_PollEvent(&sdl) == 0)
        return event;
    // Input sees every event first: keys, buttons, motion, pads and focus.
    input_handle_sdl_event(sdl);
    event.type = WindowEventType::Other;
    if (sdl.type == posted_quit_event) {
        event.type = WindowEventType::Quit;
    } else if (sdl.type == SDL_QUIT) {
        event.type = WindowEventType::Close;
    } else if (sdl.type == SDL_WINDOWEVENT) {
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            event.type = WindowEventType::Close;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            event.type = WindowEventType::Minimised;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go in another window never report their release here.
            for (int i = 0; i < KEY_ARRAY_SIZE && window->keys != nullptr; ++i)
                window->keys[i] = 0;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (window->native_window != nullptr)
                event = resized_event(sdl_window(window));
            break;
        default:
            break;
        }
    } else if (sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) {
        SDL_Keycode key = sdl.key.keysym.sym;
        bool alt = (sdl.key.keysym.mod & KMOD_ALT) != 0;
        if (sdl.type == SDL_KEYDOWN && alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
            if (sdl.key.repeat == 0)
                event.type = WindowEventType::ToggleFullScreen;
        } else if (!alt) {
            // Alt combinations are system keys: they never reach the key array.
            event.type =
                sdl.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            event.key = window_key_from_sdl(key);
        }
    }
    return event;
}

void wait_window_event() {
    SDL_WaitEvent(nullptr);
}

void post_quit() {
    SDL_Event event{};
    event.type = posted_quit_event;
    SDL_PushEvent(&event);
}

void swap_buffers(GlWindow_c* window) {
    SDL_GL_SwapWindow(sdl_window(window));
}

int32_t display_refresh_rate(GlWindow_c* window) {
    SDL_DisplayMode mode;
    int display =
        window->native_window != nullptr ? SDL_GetWindowDisplayIndex(sdl_window(window)) : 0;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void set_window_title(GlWindow_c* window, const char* text) {
    SDL_SetWindowTitle(sdl_window(window), text);
}

void set_window_maximised(GlWindow_c* window, bool maximised) {
    if (maximised)
        SDL_MaximizeWindow(sdl_window(window));
    else
        SDL_RestoreWindow(sdl_window(window));
}

void set_window_icon(GlWindow_c* window, const uint32_t* pixels, int32_t width, int32_t height) {
    if (window->native_window == nullptr || pixels == nullptr || width <= 0 || height <= 0)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(sdl_window(window), surface);
    SDL_FreeSurface(surface);
}

void show_mouse_cursor(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void show_error_box(const char* text) {
    std::fprintf(stderr, "Error: %s\n", text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Error", text, nullptr);
}
