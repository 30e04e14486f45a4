/*
 * Synthesises effect voices a block at a time. SOUND_EFFECTS gives each effect four sine
 * frequencies and amplitudes, a decay flag and a length. refill_voice sums those sines at the
 * voice's time t, scales the sum by the envelope and any decay, and writes each value as a sample
 * through voice_sample. The held flag drives the envelope up or down on every sample, and busy
 * keeps the voice for one silent block after its sound ends.
 */
#include "audio/sound_voice.h"

#include <algorithm>
#include <cmath>

// clang-format off
const SoundEffect SOUND_EFFECTS[SOUND_EFFECT_COUNT] = {
    {{100.0f, 200.0f, 300.0f, 400.0f},   {0.3f, 0.3f, 0.3f, 0.3f}, true, 2.0f},
    {{1000.0f, 200.0f, 500.0f, 5000.0f}, {0.3f, 0.3f, 0.3f, 0.3f}, true, 5.0f},
    {{20.0f, 50.0f, 120.0f, 30.0f},      {0.3f, 0.3f, 0.5f, 0.3f}, true, 15.0f},
    {{20.0f, 100.0f, 150.0f, 200.0f},    {0.3f, 0.3f, 0.3f, 0.3f}, true, 1.0f},
    {{20.0f, 100.0f, 150.0f, 200.0f},    {1.0f, 1.0f, 1.0f, 2.0f}, true, 0.01f},
    {{50.0f, 55.0f, 80.0f, 100.0f},      {0.4f, 0.1f, 0.1f, 0.5f}, true, 1.0f},
};
// clang-format on

int16_t voice_sample(float s) {
    // +1 scales to 32768, one past the largest sample.
    s = std::clamp(s, -1.0f, 1.0f);
    int32_t value = static_cast<int32_t>(s * SoundVoice::SCALE);
    return static_cast<int16_t>(std::min(value, 32767));
}

bool refill_voice(SoundVoice& voice, int16_t* block) {
    if (!voice.active) {
        // The first silent call returns the previous block's busy (true), so exactly one silent
        // block plays before this returns false.
        bool keep_playing = voice.busy;
        std::fill(block, block + VOICE_BLOCK_SAMPLES, int16_t{0});
        voice.busy = false;
        return keep_playing;
    }
    const SoundEffect& e = SOUND_EFFECTS[voice.effect];
    for (int i = 0; i < VOICE_BLOCK_SAMPLES; ++i) {
        float s = 0.0f;
        if (voice.active) {
            // t grows by 2π/22050 per sample, so sin(p * f) sounds at f Hz when pitch is 1.
            float p = voice.pitch * voice.t;
            s = e.amplitude[3] * std::sin(p * e.frequency[3]) +
                e.amplitude[2] * std::sin(p * e.frequency[2]) +
                e.amplitude[1] * std::sin(p * e.frequency[1]) +
                e.amplitude[0] * std::sin(p * e.frequency[0]);
            s *= voice.envelope;
            // An endless effect cannot fade by its length: it would divide by zero.
            if (e.decay && e.length > 0.0f)
                s *= std::exp(-6.0f * voice.t / e.length);
            if (voice.held) {
                voice.envelope = std::min(voice.envelope + SoundVoice::ENVELOPE_STEP, 1.0f);
            } else {
                voice.envelope = std::max(voice.envelope - SoundVoice::ENVELOPE_STEP, 0.0f);
                // The exact comparison holds because std::max clamps the envelope at 0.
                if (voice.envelope == 0.0f)
                    voice.active = false;
            }
        }
        block[i] = voice_sample(s);
        voice.t += SoundVoice::T_STEP;
        // For effect 0 (length 2.0), t passes its length after about 7019 samples; release then
        // begins. A length of 0 never reaches this.
        if (e.length != 0.0f && voice.t > e.length) {
            voice.pitch = 1.0f;
            voice.held = false;
        }
    }
    voice.busy = true;
    return true;
}
