/*
 * Counts the strengths that reached a threshold for one effect, then passes the effect and that
 * count to the player.
 */
#include "audio/sound_request.h"

#include "audio/sound_player.h"

void SoundRequest::begin(int new_effect, float new_threshold) {
    threshold = new_threshold;
    count = 0;
    effect = new_effect;
}

void SoundRequest::add(float strength) {
    if (strength >= threshold)
        ++count;
}

int SoundRequest::fire(SoundPlayer_c& player) {
    return player.request(effect, count);
}
