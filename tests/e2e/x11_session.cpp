/*
 * Wraps one Xlib connection for tests: it finds a process's window, reads its title and size, and
 * asks it to close or to be hidden. The constructor installs a process-wide error handler before
 * connecting. As a result, a request about a window that has gone returns failure instead of
 * ending the test program. find_window polls the whole window tree every 50 ms for a viewable
 * window with the right _NET_WM_PID and title. request_close and set_minimised only flush their
 * request; they do not wait for the program to react.
 */
#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The game's windows come and go while a test walks the tree (the full-screen
// switch re-creates its window, a closed game takes its own away); a request
// about a window that has just gone fails with BadWindow, and the call then
// reports failure, so the walk skips it. Xlib's default handler would instead
// end the whole test program from inside the walk.
int skip_x_error(Display* display, XErrorEvent* error) {
    // These three codes pass silently, any other is printed, and every error returns 0 so the
    // program goes on.
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch)
        return 0;
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof(text));
    std::fprintf(stderr, "X error ignored: %s (request %d)\n", text, error->request_code);
    return 0;
}

// Depth-first, so out holds every descendant of the root, not only top-level windows; a subtree
// whose query fails is skipped.
void collect_windows(Display* display, Window root, std::vector<Window>& out) {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root_return, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        out.push_back(children[i]);
        collect_windows(display, children[i], out);
    }
    if (children)
        XFree(children);
}

long window_pid(Display* display, Window window) {
    // With only_if_exists set, a missing atom means no window can carry the property, so -1 is
    // returned without creating the atom.
    Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
    if (pid_atom == None)
        return -1;
    Atom type;
    int format;
    unsigned long items, remaining;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib returns format-32 data as longs; exactly one item is required.
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &remaining, &data) == Success &&
        data != nullptr && items == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

} // namespace

X11Session::X11Session(const char* display_name) {
    // Process-wide in Xlib: it covers every connection of the test program.
    XSetErrorHandler(skip_x_error);
    // A null name uses $DISPLAY. A failed connection leaves display_ null, and callers must check
    // connected() before using the other methods.
    display_ = XOpenDisplay(display_name);
}

X11Session::~X11Session() {
    if (display_)
        XCloseDisplay(display_);
}

std::string X11Session::title(Window window) {
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom net_name = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long items, remaining;
    unsigned char* data = nullptr;
    std::string result;
    // The length is in 32-bit units (up to 4096 bytes), while items counts the string's bytes.
    if (XGetWindowProperty(display_, window, net_name, 0, 1024, False, utf8, &type, &format, &items,
                           &remaining, &data) == Success &&
        data != nullptr)
        result.assign(reinterpret_cast<char*>(data), items);
    if (data)
        XFree(data);
    // Falls back to WM_NAME; a vanished or unnamed window yields an empty string.
    if (result.empty()) {
        char* name = nullptr;
        if (XFetchName(display_, window, &name) && name) {
            result = name;
            XFree(name);
        }
    }
    return result;
}

Window X11Session::find_window(int pid, const std::string& title_prefix, int timeout_ms) {
    // A timeout of zero or less returns 0 without a walk.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<Window> windows;
        collect_windows(display_, DefaultRootWindow(display_), windows);
        for (Window w : windows) {
            XWindowAttributes attributes;
            // Skips unmapped windows and windows that went during the walk.
            if (!XGetWindowAttributes(display_, w, &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            // This is a starts-with test: an empty prefix matches any title.
            if (window_pid(display_, w) == pid && title(w).rfind(title_prefix, 0) == 0)
                return w;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool X11Session::client_size(Window window, int* width, int* height) {
    XWindowAttributes attributes;
    // On failure, width and height are left untouched.
    if (!XGetWindowAttributes(display_, window, &attributes))
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

void X11Session::request_close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the window's creating client, which decides
    // whether to close.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void X11Session::set_minimised(Window window, bool minimised) {
    Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    Atom hidden = XInternAtom(display_, "_NET_WM_STATE_HIDDEN", False);
    // A count of 1 writes the hidden state and a count of 0 empties the list; either way, any
    // other state atoms are replaced.
    XChangeProperty(display_, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hidden), minimised ? 1 : 0);
    XFlush(display_);
}
