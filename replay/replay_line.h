// The text of one frame's controls, the part of a replay line after its
// repeat count: tokens separated by single spaces, in the order
// append_controls() gives them, each at most once.
//
//   R            the runner ended the level before this frame (--restarts)
//   tN           the frame lasted N microseconds (0 ... 1000000; else a 60th of a second)
//   vW,H         the view was W x H pixels (else the runner's client area)
//   rN,N,...     the rooms taken in at the frame's start, in order (a recording
//                of the game's own play; the runner's frames take every room built)
//   @X,Y         the pointer at X, Y of the client area
//   #W,H         a client area of W x H (when not the runner's 1600 x 1000)
//   S  C         Shift, Control held
//   -k  -m       no keyboard, no mouse
//   kN[=V]       key code N (26 ... 114) held, with the value V (default 1)
//   bN[=V]       mouse button code N (10 ... 25) held
//   aI=F         mouse axis I (0 ... 9) reads F
//   pP           pad P (0 ... 7) present; pPbN[=V] and pPaI=F its buttons, axes
#pragma once

#include "replay/replay_frame.h"

#include <string>
#include <vector>

// The widest pointer position or client size, and the largest axis reading, a
// line may hold: far past any screen or stick, well inside the game's types.
inline constexpr int64_t MAX_REPLAY_POSITION = 1000000000;
inline constexpr float MAX_REPLAY_AXIS = 1.0e9f;

// Appends " token" for each control.
void format_controls(const ReplayControl* first, size_t count, std::string& out);

// Reads the tokens in [begin, end) (the line without its repeat count and line
// feed, starting with the space before the first token) onto `controls`. On a
// bad token writes why into `error` and returns false.
bool parse_controls(const char* begin, const char* end, std::vector<ReplayControl>& controls,
                    std::string& error);
