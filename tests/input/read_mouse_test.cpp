/*
 * Tests read_mouse, which maps the cursor's pixel position in the window's client area onto view
 * units and, in a window, shows the system cursor only while it lies outside that area. The
 * fixture passes Input_c a callback that records each show or hide request in order, so the tests
 * can check that the cursor is switched only when it crosses the edge, and never in full screen.
 */
#include <gtest/gtest.h>

#include "input/input.h"

#include <vector>

namespace {

// The list is global because the callback is a plain function; the fixture's constructor clears it
// before each test.
std::vector<bool> cursor_calls;
void record_cursor(bool shown) {
    cursor_calls.push_back(shown);
}

struct ReadMouseTest : ::testing::Test {
    InputDeviceState state;
    Input_c input{&state, record_cursor};

    ReadMouseTest() {
        cursor_calls.clear();
        // All cases use a client area of 715 by 450 pixels.
        state.cursor.client_width = 715;
        state.cursor.client_height = 450;
    }
    void point_at(int x, int y) {
        state.cursor.x = x;
        state.cursor.y = y;
    }
};

TEST_F(ReadMouseTest, ClientAreaMapsOntoTheView) {
    struct Case {
        int x, y;
        float view_w, view_h;
        float want_x, want_y;
    };
    const Case cases[] = {
        {0, 0, 16.0f, 10.0f, 0.0f, 0.0f},
        {715, 450, 16.0f, 10.0f, 16.0f, 10.0f},
        {143, 45, 16.0f, 10.0f, 3.2f, 1.0f},
        {715, 225, 20.0f, 10.0f, 20.0f, 5.0f}, // a wider view on the same window
        {-143, 900, 16.0f, 10.0f, -3.2f, 20.0f},
    };
    for (const Case& c : cases) {
        point_at(c.x, c.y);
        // The -1 starting values would show if read_mouse left the outputs untouched.
        float x = -1.0f, y = -1.0f;
        input.read_mouse(c.view_w, c.view_h, true, &x, &y);
        EXPECT_FLOAT_EQ(x, c.want_x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(y, c.want_y) << c.x << "," << c.y;
    }
}

TEST_F(ReadMouseTest, NoClientAreaLeavesThePositionAlone) {
    // With a zero-size area nothing is mapped, the outputs keep their values, and the cursor is
    // left alone.
    state.cursor.client_width = 0;
    state.cursor.client_height = 0;
    float x = 3.0f, y = 4.0f;
    input.read_mouse(16.0f, 10.0f, true, &x, &y);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 4.0f);
    EXPECT_TRUE(cursor_calls.empty());
}

TEST_F(ReadMouseTest, WindowedCursorShownOnlyOutsideAndSwitchedOnChange) {
    struct Step {
        int x, y;
        std::vector<bool> calls_so_far;
    };
    // The cursor starts shown, so the first frame inside hides it.
    const Step steps[] = {
        {100, 100, {false}},
        {200, 300, {false}},
        {-1, 100, {false, true}},
        {100, 450, {false, true}},
        {714, 449, {false, true, false}},
        {715, 10, {false, true, false, true}},
        {10, -5, {false, true, false, true}},
        {0, 0, {false, true, false, true, false}},
    };
    // Inside means 0 ≤ x < 715 and 0 ≤ y < 450. So (100, 450) and (715, 10) are outside and (714,
    // 449) is inside, and a call is recorded only when a step crosses that edge.
    for (const Step& step : steps) {
        point_at(step.x, step.y);
        float x, y;
        input.read_mouse(16.0f, 10.0f, true, &x, &y);
        EXPECT_EQ(cursor_calls, step.calls_so_far) << step.x << "," << step.y;
    }
}

TEST_F(ReadMouseTest, FullScreenNeverTouchesTheCursor) {
    // false for the windowed argument means full screen, so crossing the edge at -10 and 800 makes
    // no call.
    for (int x : {100, -10, 800, 100}) {
        point_at(x, 100);
        float mx, my;
        input.read_mouse(16.0f, 10.0f, false, &mx, &my);
    }
    EXPECT_TRUE(cursor_calls.empty());
}

} // namespace
