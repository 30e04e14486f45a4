// The game's audio output: one stream of interleaved float frames into which
// every sound source (the effect voices, the music synthesiser) adds its share
// on the audio thread. The device output opens the sound card through SDL; the
// offline output renders into the caller's buffer, for tests and tools, with
// the calling thread standing in for the audio thread.
//
// Threads: sources are attached and detached from the main thread; the audio
// thread calls `mix_into` on each attached source with the output's lock held.
// Game threads take that lock only for a few assignments (lock / unlock), so the
// audio thread never waits long; a source's `mix_into` may take it again (the
// lock is recursive), which is how a source answers from inside the mix.
#pragma once

#include <mutex>

struct AudioFormat {
    int rate = 0;     // frames per second; 0 for an output that could not open
    int channels = 0; // 1 or 2 (left, right)
};

class AudioSource_c {
  public:
    virtual ~AudioSource_c() = default;
    // Audio thread, output lock held. Adds `frames` frames (format.channels
    // floats each, full scale -1 ... 1) into `mix`. Never allocates or blocks.
    virtual void mix_into(float* mix, int frames, const AudioFormat& format) = 0;
};

class AudioOutput_c {
  public:
    static constexpr int MAX_SOURCES = 8;

    virtual ~AudioOutput_c() = default;

    // Any thread. A closed output plays nothing and never calls its sources.
    bool is_open() const { return format_.rate > 0; }
    AudioFormat format() const { return format_; }

    // Main thread (any thread but a running mix_into). After attach the source is
    // mixed from the next block on; after detach returns it is never called again.
    // False when the source table is full.
    bool attach(AudioSource_c* source);
    void detach(AudioSource_c* source);

    // Any thread; recursive. Holds off the mixing while a source's shared fields
    // change. Keep the span short: the sound card is waiting.
    virtual void lock() = 0;
    virtual void unlock() = 0;

  protected:
    // Audio thread, lock held: clears `mix`, lets every source add into it and
    // limits the sum to -1 ... 1 so that the device never wraps.
    void mix_sources(float* mix, int frames);

    AudioFormat format_;

  private:
    AudioSource_c* sources[MAX_SOURCES] = {};
    int source_count = 0;
};

class AudioLock {
  public:
    explicit AudioLock(AudioOutput_c& held) : output(held) { output.lock(); }
    ~AudioLock() { output.unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    AudioOutput_c& output;
};

// Renders on demand into the caller's buffer. A format with rate 0 makes a
// closed output (the "no sound card" case).
class OfflineAudioOutput_c : public AudioOutput_c {
  public:
    explicit OfflineAudioOutput_c(AudioFormat format = {44100, 2});

    // Any one thread at a time; that thread acts as the audio thread for the call.
    // Writes `frames` frames into `out` (format().channels floats each).
    void render(float* out, int frames);

    void lock() override { mutex.lock(); }
    void unlock() override { mutex.unlock(); }

  private:
    std::recursive_mutex mutex;
};

// The game's sound card, opened by the first call (44100 Hz stereo, or the rate
// the device offers) and kept for the whole run. Without an audio device it is
// a closed output and the game runs on silently. Any thread.
AudioOutput_c& game_audio_output();
