// How any part of the game asks for a sound effect: begin with the effect and
// a threshold, add the strengths of what happened, fire. Every strength that
// reached the threshold moves the pitch phase on by one, so that one event's
// sound differs a little in pitch from the last one's.
//
//     SoundRequest request;
//     request.begin(SOUND_EFFECT_HIT, 0.05f);
//     request.add(0.1f);
//     request.fire();
//
// Any thread: a request is a local value; fire goes to the started player.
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
    // Plays the effect on the started player; returns the voice or -1.
    int fire();
};

// While it lives, the requests fired on this thread go nowhere: a game
// played beside the player's (a best run's ghost) makes no sound. Nests.
class SoundSilence {
  public:
    SoundSilence();
    ~SoundSilence();
    SoundSilence(const SoundSilence&) = delete;
    SoundSilence& operator=(const SoundSilence&) = delete;

  private:
    bool was_silent;
};

// SoundPlayer_c::start and stop only: the player requests go to from now on,
// and its withdrawal (which leaves a later player in place).
void set_sound_request_player(SoundPlayer_c* player);
void withdraw_sound_request_player(SoundPlayer_c* player);
