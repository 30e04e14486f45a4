/*
 * Sends made-up key, pointer and button events to one window through the XTest extension. The
 * constructor checks for the extension once, and every sender does nothing (or returns false) when
 * it is missing. The three key methods share send_key, which turns an X key name into a keycode. A
 * tap or click presses, holds for TAP_HOLD and releases. Each event is followed by XSync, so the
 * server has it before the call returns; keys go to the focused window, so focus() comes first.
 */
#include "x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

// Long enough for the game to see the key held across a frame boundary on a
// busy machine; it also latches presses, so this is not a timing requirement.
constexpr auto TAP_HOLD = std::chrono::milliseconds(40);

} // namespace

X11Input_c::X11Input_c(_XDisplay* display, XWindow window) : display_(display), window_(window) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // False for a null display, otherwise whatever XTestQueryExtension answers; the version
    // numbers are not used.
    available_ = display_ != nullptr &&
                 XTestQueryExtension(display_, &event_base, &error_base, &major, &minor);
}

void X11Input_c::focus() {
    XRaiseWindow(display_, window_);
    // If the window later becomes unviewable, RevertToParent passes the focus to its parent.
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

bool X11Input_c::send_key(const std::string& key, bool down) {
    KeySym symbol = XStringToKeysym(key.c_str());
    // An unknown name gives NoSymbol, so nothing is sent.
    if (!available_ || symbol == NoSymbol)
        return false;
    KeyCode code = XKeysymToKeycode(display_, symbol);
    // A keysym that no key in the server's keymap produces maps to keycode 0.
    if (code == 0)
        return false;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XSync(display_, False);
    return true;
}

bool X11Input_c::key_down(const std::string& key) {
    return send_key(key, true);
}

bool X11Input_c::key_up(const std::string& key) {
    return send_key(key, false);
}

bool X11Input_c::key_tap(const std::string& key) {
    // No release is sent when the press failed; otherwise the result is the release's.
    if (!send_key(key, true))
        return false;
    std::this_thread::sleep_for(TAP_HOLD);
    return send_key(key, false);
}

void X11Input_c::move_pointer(int x, int y) {
    if (!available_)
        return;
    Window root = DefaultRootWindow(display_);
    int root_x = 0, root_y = 0;
    Window child;
    // Motion events take root coordinates, so the client-area point is translated first: a window
    // whose origin is at (100, 50) turns (10, 20) into (110, 70).
    XTranslateCoordinates(display_, window_, root, x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
    XSync(display_, False);
}

void X11Input_c::button_down(int button) {
    if (!available_)
        return;
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    XSync(display_, False);
}

void X11Input_c::button_up(int button) {
    if (!available_)
        return;
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    XSync(display_, False);
}

void X11Input_c::click(int button) {
    button_down(button);
    std::this_thread::sleep_for(TAP_HOLD);
    button_up(button);
}
