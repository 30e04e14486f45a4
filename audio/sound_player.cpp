#include "audio/sound_player.h"

#include "audio/sound_setting.h"
#include "platform/clock.h"

#include <cmath>

SoundPlayer_c::~SoundPlayer_c() {
    stop();
}

void SoundPlayer_c::start() {
    start(game_audio_output());
}

void SoundPlayer_c::start(AudioOutput_c& target) {
    {
        std::lock_guard<std::mutex> guard(request_lock);
        if (output != nullptr)
            return;
        if (clock_ms == nullptr)
            clock_ms = tick_count;
        // Without a sound card the player stays silent: requests find no output.
        if (!target.is_open() || !target.attach(this))
            return;
        output = &target;
    }
}

void SoundPlayer_c::stop() {
    AudioOutput_c* detached = nullptr;
    {
        std::lock_guard<std::mutex> guard(request_lock);
        detached = output;
        output = nullptr;
    }
    if (detached != nullptr)
        detached->detach(this);
}

int SoundPlayer_c::play(int effect, float pitch) {
    std::lock_guard<std::mutex> guard(request_lock);
    return play_locked(effect, pitch);
}

int SoundPlayer_c::request(int effect, int count) {
    if (sound_setting() == SOUND_OFF)
        return -1;
    std::lock_guard<std::mutex> guard(request_lock);
    request_phase += static_cast<float>(count);
    if (count == 0 || effect < 0 || effect >= SOUND_EFFECT_COUNT)
        return -1;
    uint32_t now = clock_ms != nullptr ? clock_ms() : tick_count();
    uint32_t last = last_start_ms[effect];
    // Unsigned difference: right across the clock's wrap.
    if (last != 0 && now - last < REPEAT_LIMIT_MS)
        return -1;
    last_start_ms[effect] = now;
    return play_locked(effect, 1.0f + 0.1f * std::sin(request_phase));
}

int SoundPlayer_c::play_locked(int effect, float pitch) {
    if (output == nullptr || effect < 0 || effect >= SOUND_EFFECT_COUNT)
        return -1;
    // Circular search after the last voice used; that voice itself is never
    // taken again by the same search.
    int i = cursor;
    for (;;) {
        i = (i + 1) % VOICE_COUNT;
        if (i == cursor)
            return -1;
        // Acquire: the audio thread's last use of the order fields happened
        // before it set FREE, so writing them now is safe.
        if (voices[i].phase.load(std::memory_order_acquire) == FREE)
            break;
    }
    cursor = i;
    VoiceSlot& slot = voices[i];
    slot.order_effect = effect;
    slot.order_pitch = pitch;
    // Release: the audio thread sees the effect and pitch with the order.
    slot.phase.store(ORDERED, std::memory_order_release);
    return i;
}

void SoundPlayer_c::take_orders() {
    for (VoiceSlot& slot : voices) {
        if (slot.phase.load(std::memory_order_acquire) != ORDERED)
            continue;
        // The envelope keeps its value: 0 for a voice that has finished.
        slot.voice.effect = slot.order_effect;
        slot.voice.pitch = slot.order_pitch;
        slot.voice.held = true;
        slot.voice.active = true;
        slot.voice.t = 0.0f;
        // Plays on from wherever it stopped; the next half it enters brings the sound.
        slot.playing = true;
        // Only this thread reads PLAYING as anything but "not free": relaxed will do.
        slot.phase.store(PLAYING, std::memory_order_relaxed);
    }
}

void SoundPlayer_c::refill(VoiceSlot& slot, int half) {
    slot.playing = refill_voice(slot.voice, slot.ring + half * VOICE_BLOCK_SAMPLES);
    if (!slot.voice.busy && slot.phase.load(std::memory_order_relaxed) == PLAYING) {
        // Release: everything this thread did with the order fields comes first.
        slot.phase.store(FREE, std::memory_order_release);
    }
}

void SoundPlayer_c::mix_voice(VoiceSlot& slot, float* mix, int frames, const AudioFormat& format) {
    constexpr uint32_t ONE = 1u << 16;
    constexpr uint32_t RING = RING_SAMPLES * ONE;
    const uint32_t step =
        static_cast<uint32_t>((static_cast<uint64_t>(VOICE_RATE) << 16) / format.rate);
    const float gain = OUTPUT_GAIN * volume_gain(effects_volume()) / SoundVoice::SCALE;
    for (int f = 0; f < frames && slot.playing; ++f) {
        // Linear interpolation between neighbouring voice samples.
        uint32_t index = slot.position >> 16;
        uint32_t next = index + 1 == RING_SAMPLES ? 0 : index + 1;
        float frac = static_cast<float>(slot.position & (ONE - 1)) / ONE;
        float a = slot.ring[index];
        float b = slot.ring[next];
        float value = (a + (b - a) * frac) * gain;
        if (format.channels == 2) {
            mix[2 * f] += value;
            mix[2 * f + 1] += value;
        } else {
            mix[f] += value;
        }
        uint32_t before = slot.position;
        uint32_t after = before + step;
        bool wrapped = after >= RING;
        if (wrapped)
            after -= RING;
        slot.position = after;
        for (int half = 0; half < 2; ++half) {
            uint32_t mark = NOTIFY_SAMPLES[half] * ONE;
            bool entered =
                wrapped ? (mark > before || mark <= after) : (mark > before && mark <= after);
            if (entered) {
                // Entering one half means the other has just been left.
                refill(slot, (half + 1) % 2);
            }
        }
    }
}

void SoundPlayer_c::mix_into(float* mix, int frames, const AudioFormat& format) {
    take_orders();
    for (VoiceSlot& slot : voices)
        mix_voice(slot, mix, frames, format);
}
