// Sound effects. The game asks for an effect with a SoundRequest (begin, add,
// fire) from the main thread or from worker tasks; the request picks a free
// voice of the SoundPlayer_c and hands it the effect and a pitch. The mixer,
// on the audio thread, computes every playing voice in blocks of 1000 samples
// at 22050 Hz into a two-half ring, refilling the half its read position has
// just left (the classic double buffer), and resamples the voices into the
// sound card's format.
//
// Threads: requests are serialised by the player's request lock, so two of
// them never pick the same voice or both pass the 50 ms limit. A started voice
// passes to the audio thread through its phase, an atomic with release and
// acquire order: the effect and pitch are written before the phase says
// "ordered", and the audio thread reads them only after seeing it. The audio
// thread takes no lock of ours.
#pragma once

#include "audio/sound_voice.h"
#include "platform/audio_output.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class SoundPlayer_c : public AudioSource_c {
  public:
    static constexpr int VOICE_COUNT = 31;
    static constexpr int RING_SAMPLES = 2 * VOICE_BLOCK_SAMPLES;
    // Where the read position "enters" each half: 100 bytes into it. Entering
    // one half refills the other.
    static constexpr int NOTIFY_SAMPLES[2] = {50, VOICE_BLOCK_SAMPLES + 50};
    // The voices reach the card at half scale: headroom for several at once
    // and the music beside them.
    static constexpr float OUTPUT_GAIN = 0.5f;
    static constexpr uint32_t REPEAT_LIMIT_MS = 50;

    SoundPlayer_c() = default;
    ~SoundPlayer_c() override;
    SoundPlayer_c(const SoundPlayer_c&) = delete;
    SoundPlayer_c& operator=(const SoundPlayer_c&) = delete;

    // Main thread, once. Mixes into the game's sound card (or `output`) and
    // plays the effect requests from now on. With a closed output nothing plays.
    void start();
    void start(AudioOutput_c& output);
    // Main thread, at shut-down: the voices leave the mix and requests play nothing.
    void stop();

    // Any thread. Starts `effect` (0 ... 5) at `pitch` times its frequencies on
    // the next free voice after the last one used, and returns that voice, or -1
    // when every voice is busy, the player is not started or the effect is unknown.
    int play(int effect, float pitch);

    // Any thread: what SoundRequest::fire does. `count` requests strong enough
    // advance the pitch phase; the effect starts unless the sound is off, the
    // count is 0 or the same effect started less than 50 ms ago. Returns the
    // voice or -1.
    int request(int effect, int count);

    // Main thread, before start: the millisecond clock of the 50 ms limit.
    void set_clock(uint32_t (*clock)()) { clock_ms = clock; }

    // Audio thread.
    void mix_into(float* mix, int frames, const AudioFormat& format) override;

  private:
    // A voice's hand-over between the requests and the audio thread. Only the
    // requests move FREE to ORDERED; only the audio thread moves ORDERED to
    // PLAYING and PLAYING back to FREE (after the silent block).
    enum : uint8_t { FREE, ORDERED, PLAYING };

    struct VoiceSlot {
        // Each hand-over stores with release and the other side loads with
        // acquire, so the order (or the freed voice) is seen whole; the audio
        // thread's own ORDERED -> PLAYING step is relaxed, as only it reads it.
        std::atomic<uint8_t> phase{FREE};
        // Written by a request before the phase turns ORDERED.
        int order_effect = 0;
        float order_pitch = 1.0f;
        // Audio thread only.
        SoundVoice voice;
        bool playing = false;  // the ring is being read (the buffer plays)
        uint32_t position = 0; // read position in the ring, 16.16 fixed point
        int16_t ring[RING_SAMPLES] = {};
    };

    int play_locked(int effect, float pitch);
    void take_orders();
    void mix_voice(VoiceSlot& slot, float* mix, int frames, const AudioFormat& format);
    void refill(VoiceSlot& slot, int half);

    VoiceSlot voices[VOICE_COUNT];

    std::mutex request_lock;
    // Guarded by request_lock.
    AudioOutput_c* output = nullptr;
    int cursor = 0; // the voice used last
    float request_phase = 0.0f;
    uint32_t last_start_ms[SOUND_EFFECT_COUNT] = {}; // 0: never
    uint32_t (*clock_ms)() = nullptr;
};
