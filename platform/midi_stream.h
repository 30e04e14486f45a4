// A MIDI stream: the owner queues blocks of timed events, one block at a
// time; the stream plays them against the audio clock on a synthesiser
// rendered into the game's audio output, and reports back when a block has
// been played and when an event marked for it has sounded.
//
// Events are three 32-bit words: delta time in ticks, a stream id (ignored),
// and the event word (type in the top byte, flags above it, data below). Ticks
// become samples from the time division and the current tempo (microseconds
// per quarter note, 500000 until a tempo event says otherwise).
//
// Threads: the main thread opens, queues, restarts, stops and closes; the
// audio thread plays and calls the callback, with the output's lock held, so
// the callback may queue the next block at once. Every main-thread operation
// takes that lock only for a few assignments.
#pragma once

#include "platform/audio_output.h"
#include "platform/midi_synth.h"

#include <atomic>
#include <cstdint>
#include <memory>

inline constexpr uint32_t MEVT_SHORTMSG = 0x00; // low 24 bits: status | data1 << 8 | data2 << 16
inline constexpr uint32_t MEVT_TEMPO = 0x01;    // low 24 bits: microseconds per quarter note
inline constexpr uint32_t MEVT_NOP = 0x02;
inline constexpr uint32_t MEVT_F_CALLBACK = 0x40000000; // report when this event has been played
inline constexpr uint32_t MEVT_F_LONG = 0x80000000;     // low 24 bits: bytes of data that follow
inline constexpr uint32_t MIDI_STREAM_EVENT_BYTES = 12;

inline uint32_t midi_event_type(uint32_t word) {
    return (word >> 24) & 0x3F;
}
inline uint32_t midi_event_word(uint32_t type, uint32_t data) {
    return type << 24 | (data & 0xFFFFFF);
}

// One queued block, the stream's header: events and their size in bytes.
struct MidiStreamBlock {
    const uint32_t* events = nullptr;
    uint32_t bytes = 0;
};

enum class MidiStreamMessage {
    BlockDone,        // every event of the block has been played; it may be queued again
    PositionCallback, // an event with MEVT_F_CALLBACK has just been played
};

class MidiStream_c;

// Audio thread, output lock held. `stream` is the stream reporting.
using MidiStreamCallback = void (*)(MidiStream_c* stream, MidiStreamMessage message,
                                    MidiStreamBlock* block, void* user);

class MidiStream_c : public AudioSource_c {
  public:
    // Main thread. Opens a paused stream on `synth`, or on the General MIDI
    // synthesiser when it is nullptr, attached to `output`. nullptr when the
    // output is closed or there is no synthesiser (no sound font, or it is in use).
    static std::unique_ptr<MidiStream_c> open(AudioOutput_c& output, MidiSynth_c* synth,
                                              MidiStreamCallback callback, void* user);
    // Main thread: stops, detaches and gives the synthesiser back.
    ~MidiStream_c() override;

    // Main thread. Ticks per quarter note (or SMPTE frames and ticks per frame
    // when the top bit is set); 0 is refused.
    void set_time_division(uint32_t division);
    // Main thread or the callback. False when a block is already queued; a block
    // with no events is refused as well.
    bool queue(MidiStreamBlock* block);
    // Main thread. Starts (or resumes) playing.
    void restart();
    // Main thread. Pauses, drops the queued block without reporting it,
    // releases the sounding notes and winds the clock back to 0.
    void stop();

    // Audio thread.
    void mix_into(float* mix, int frames, const AudioFormat& format) override;

  private:
    MidiStream_c(AudioOutput_c& output, MidiSynth_c* synth, bool shared_synth,
                 MidiStreamCallback callback, void* user);
    void play_due_events(int rate);
    double samples_per_tick(int rate) const;

    static constexpr int SCRATCH_FRAMES = 256;

    AudioOutput_c& output;
    MidiSynth_c* synth;
    bool shared_synth;
    MidiStreamCallback callback;
    void* user;

    // Guarded by the output's lock.
    bool running = false;
    uint32_t division = 96;
    uint32_t tempo = 500000;
    MidiStreamBlock* block = nullptr;
    uint32_t offset = 0;     // bytes into the block of the next event
    bool next_timed = false; // next_due holds the next event's time
    double next_due = 0.0;   // sample time of the next event
    double last_due = 0.0;   // sample time of the last event played
    bool starved = false;    // time passed with nothing queued
    int64_t now = 0;         // samples played since the last stop
    float scratch[SCRATCH_FRAMES * 2] = {};
};

// The MIDI output volume, one for every stream (a single device's): the
// low word is the left channel, the high word the right, 0xFFFF full. Any thread.
void set_midi_volume(uint32_t volume);
uint32_t midi_volume();
