// One effect voice and the six synthesised effects it can sound. A voice is
// computed a block at a time: 1000 samples, mono, 16-bit, 22050 per second,
// each a sum of four sines under an attack/release envelope and an optional
// exponential decay. Only the mixing thread touches a playing voice.
#pragma once

#include <cstdint>

struct SoundEffect {
    float frequency[4]; // Hz
    float amplitude[4];
    bool decay;   // fades as e^(-6 t / length)
    float length; // in voice time t (2 pi a second); 0 never ends
};

inline constexpr int SOUND_EFFECT_COUNT = 6;
inline constexpr int SOUND_EFFECT_IMPACT = 0;   // a body part strikes something
inline constexpr int SOUND_EFFECT_SURVIVED = 1; // a survive objective is met
inline constexpr int SOUND_EFFECT_CHASE_LOST = 2;
inline constexpr int SOUND_EFFECT_HIT = 3; // a hit on a character, with sparks
extern const SoundEffect SOUND_EFFECTS[SOUND_EFFECT_COUNT];

inline constexpr int VOICE_RATE = 22050;
inline constexpr int VOICE_BLOCK_SAMPLES = 1000;

struct SoundVoice {
    bool held = false;   // attack and sustain; false once the length has passed
    bool active = false; // producing sound
    float envelope = 0.0f;
    int effect = 0;
    bool busy = false; // the last block had sound: the voice is not free
    float pitch = 1.0f;
    float t = 0.0f;

    static constexpr float T_STEP = 0.00028495170f; // 2 pi / 22050
    static constexpr float SCALE = 32768.0f;
    static constexpr float ENVELOPE_STEP = 0.001f; // a 1000-sample attack and release
};

// A synthesised value as a 16-bit sample: limited to -1 ... 1, scaled by 32768
// and truncated, +1 capped at 32767, so that a loud sum stops at full scale
// instead of wrapping around. Any thread.
int16_t voice_sample(float s);

// Mixing thread. Writes the voice's next block of VOICE_BLOCK_SAMPLES samples
// into `block` and advances the voice. Returns false when the voice has gone a
// whole block without sound before this one, so its playback can stop: a voice
// plays one silent block after its sound, and stops at the refill after that.
bool refill_voice(SoundVoice& voice, int16_t* block);
