// A connection to the test's X display, for finding the game's window, reading
// its size and title, and closing it the way a window manager's close box does.
#pragma once

#include <string>

// Xlib's macros (None, Bool, Status) clash with GoogleTest, so only the
// session's source includes it.
struct _XDisplay;
using XWindow = unsigned long;

class X11Session {
  public:
    // Connects to `display_name`, or to $DISPLAY when it is null.
    explicit X11Session(const char* display_name = nullptr);
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;
    bool connected() const { return display_ != nullptr; }
    // The connection, for helpers that send input or read pixels through it.
    _XDisplay* display() const { return display_; }

    // The top-level window of process `pid` whose title starts with `title`,
    // waiting up to `timeout_ms` for it to be mapped; 0 when none appeared.
    XWindow find_window(int pid, const std::string& title, int timeout_ms);
    std::string title(XWindow window);
    // The client area's size in pixels.
    bool client_size(XWindow window, int* width, int* height);
    // Sends WM_DELETE_WINDOW, as a close box does.
    void request_close(XWindow window);
    // Marks the window minimised (hidden) or not, as a window manager does
    // when the player minimises or restores it.
    void set_minimised(XWindow window, bool minimised);

  private:
    _XDisplay* display_ = nullptr;
};
