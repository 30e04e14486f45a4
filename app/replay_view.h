// The view a recorded frame of the player's own play was played in: his
// window's size, which decides where the pointer aims. The game's -replay,
// a watched best run and the headless game that plays one again all take
// it; the replay format only carries the numbers. The thread that owns
// `renderer`.
#pragma once

#include "replay/replay_frame.h"

class Renderer_c;

// The view the frame was played in, when it says one and `renderer` has
// another size.
void take_frame_view(Renderer_c& renderer, const ReplayFrameTiming& timing);
