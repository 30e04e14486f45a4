#include "audio/sound_request.h"

#include "audio/sound_player.h"

#include <mutex>

namespace {

// Held across the whole fire, so that stop cannot take the player away
// under a request that is using it.
std::mutex player_lock;
SoundPlayer_c* target = nullptr;
thread_local bool silent = false;

} // namespace

void set_sound_request_player(SoundPlayer_c* player) {
    std::lock_guard<std::mutex> guard(player_lock);
    target = player;
}

void withdraw_sound_request_player(SoundPlayer_c* player) {
    std::lock_guard<std::mutex> guard(player_lock);
    if (target == player)
        target = nullptr;
}

void SoundRequest::begin(int new_effect, float new_threshold) {
    threshold = new_threshold;
    count = 0;
    effect = new_effect;
}

void SoundRequest::add(float strength) {
    if (strength >= threshold)
        ++count;
}

SoundSilence::SoundSilence() : was_silent(silent) {
    silent = true;
}

SoundSilence::~SoundSilence() {
    silent = was_silent;
}

int SoundRequest::fire() {
    if (silent)
        return -1;
    std::lock_guard<std::mutex> guard(player_lock);
    if (target == nullptr)
        return -1;
    return target->request(effect, count);
}
