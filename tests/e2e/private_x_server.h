// A virtual X server (Xvfb) of the test's own, so that a session that types
// and clicks into the game cannot be disturbed by the windows of tests that
// run at the same time on the shared display, nor disturb them.
#pragma once

#include <sys/types.h>

#include <string>

class PrivateXServer_c {
  public:
    // Starts Xvfb with one screen of `width` x `height` at 24 bits on a
    // display number it chooses itself, and waits until it accepts
    // connections. running() says whether that worked.
    PrivateXServer_c(int width, int height);
    ~PrivateXServer_c();
    PrivateXServer_c(const PrivateXServer_c&) = delete;
    PrivateXServer_c& operator=(const PrivateXServer_c&) = delete;

    bool running() const { return pid_ > 0; }
    // ":N", for DISPLAY and XOpenDisplay.
    const std::string& name() const { return name_; }

    // Whether an Xvfb program can be found on the PATH.
    static bool available();

  private:
    void stop();

    pid_t pid_ = -1;
    std::string name_;
};
