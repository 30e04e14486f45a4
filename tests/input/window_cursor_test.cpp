// The device layer behind a real window: events reach it through the window
// layer, and the pointer is measured against the window's client area.
#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/input_sdl.h"
#include "platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<bool> cursor_calls;
void record_cursor(bool shown) {
    cursor_calls.push_back(shown);
}

class WindowCursorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display (./test.sh starts one)";
        ASSERT_TRUE(register_window_class(&class_info));
        window.keys = keys;
        window.class_info = &class_info;
        window.full_screen_mode = 0;
        ASSERT_TRUE(create_gl_window(&window));
        init_input_devices(&window);
        cursor_calls.clear();
    }
    void TearDown() override {
        shutdown_input_devices();
        if (window.native_window != nullptr)
            destroy_gl_window(&window);
        unregister_window_class(&class_info);
    }

    // As the shell's message loop does: every waiting event, then one poll.
    void frame() {
        while (peek_window_event(&window).type != WindowEventType::None) {
        }
        poll_input_devices();
        input.update();
    }

    // Moves the pointer to a place relative to the client area and waits (at
    // most a second) until the pointer is reported there.
    bool point_at(int x, int y) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(static_cast<SDL_Window*>(window.native_window), &wx, &wy);
        SDL_WarpMouseGlobal(wx + x, wy + y);
        for (int attempt = 0; attempt < 100; ++attempt) {
            frame();
            const CursorPosition& cursor = input_device_state()->cursor;
            if (cursor.x == x && cursor.y == y)
                return true;
            SDL_Delay(10);
        }
        return false;
    }

    WindowClassInfo class_info;
    int32_t keys[KEY_ARRAY_SIZE] = {};
    GlWindow_c window;
    Input_c input{input_device_state(), record_cursor};
};

TEST_F(WindowCursorTest, KeyEventsReachInputThroughTheWindowLayer) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_P;
    event.key.keysym.sym = SDLK_p;
    SDL_PushEvent(&event);
    frame();
    EXPECT_TRUE(input.key_pressed(KEY_P));
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    frame();
    EXPECT_TRUE(input.key_released(KEY_P));
}

TEST_F(WindowCursorTest, PointerInsideMapsToTheViewAndOutsideShowsTheCursor) {
    const CursorPosition& cursor = input_device_state()->cursor;
    ASSERT_TRUE(point_at(143, 45));
    EXPECT_EQ(cursor.client_width, 715);
    EXPECT_EQ(cursor.client_height, 450);
    float x = 0.0f, y = 0.0f;
    input.read_mouse(16.0f, 10.0f, true, &x, &y);
    EXPECT_FLOAT_EQ(x, 3.2f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(cursor_calls, std::vector<bool>{false});

    ASSERT_TRUE(point_at(-20, 100)) << "left of the window";
    input.read_mouse(16.0f, 10.0f, true, &x, &y);
    EXPECT_LT(x, 0.0f);
    EXPECT_EQ(cursor_calls, (std::vector<bool>{false, true}));

    ASSERT_TRUE(point_at(300, 200));
    input.read_mouse(16.0f, 10.0f, true, &x, &y);
    EXPECT_EQ(cursor_calls, (std::vector<bool>{false, true, false}));
}

} // namespace
