// How any part of the game asks for a sound effect: begin with the effect and
// a threshold, add the strengths of what happened, fire. Every strength that
// reached the threshold moves the pitch phase on by one, so that one event's
// sound differs a little in pitch from the last one's.
//
//     SoundRequest request;
//     request.begin(SOUND_EFFECT_HIT, 0.05f);
//     request.add(0.1f);
//     request.fire(player);
//
// Any thread: a request is a local value; it goes to the player it is fired
// at, the game's own, so a game played beside the player's (a best run's
// ghost) is heard only through its own player, which it never starts.
#pragma once

#include <cstdint>

class SoundPlayer_c;

struct SoundRequest {
    float threshold = 0.0f;
    int32_t count = 0;
    int32_t effect = 0;

    void begin(int effect, float threshold);
    // Counts the strength when it reaches the threshold.
    void add(float strength);
    // Plays the effect on `player`; returns the voice or -1.
    int fire(SoundPlayer_c& player);
};
