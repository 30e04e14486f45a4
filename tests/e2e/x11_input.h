// Real input for a window on a test display: key presses, pointer motion and
// button clicks made by the XTest extension, so they reach the program the way
// a keyboard's and a mouse's do. There is no window manager on a test display,
// so the window is raised and given the keyboard focus first.
#pragma once

#include <string>

struct _XDisplay;
using XWindow = unsigned long;

class X11Input_c {
  public:
    // Sends to `window` through `display`; both must outlive this object.
    X11Input_c(_XDisplay* display, XWindow window);

    // Whether the server offers XTest; nothing is sent without it.
    bool available() const { return available_; }

    // Raises the window and gives it the keyboard focus.
    void focus();

    // Keys by their X names: "Down", "Return", "Escape", "d", "w", "p".
    // A tap holds the key briefly, as a finger does.
    bool key_tap(const std::string& key);
    bool key_down(const std::string& key);
    bool key_up(const std::string& key);

    // The pointer to (x, y) in the window's client area.
    void move_pointer(int x, int y);
    // Button 1 is the left button.
    void button_down(int button);
    void button_up(int button);
    void click(int button);

  private:
    bool send_key(const std::string& key, bool down);

    _XDisplay* display_;
    XWindow window_;
    bool available_ = false;
};
