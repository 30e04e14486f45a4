// A synthesiser that is slow to make (its sound font is read whole, a tenth
// of a second for a small font and more for a large one) and that one holder
// at a time may use, as a MIDI device is. It is made once and kept for later
// holders. It can be made on a thread of its own at start-up, so that no frame
// waits for the font: until it is ready, asking for it gives nothing at once,
// and the music, which asks on every update, starts when it is there.
//
// Threads: every operation is for the main thread. The making thread touches
// only the synthesiser it makes, and hands it over under the lock.
#pragma once

#include "platform/midi_synth.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class SharedSynth_c {
  public:
    // Makes a synthesiser for a sample rate; nullptr when it cannot (no sound
    // font). May run on the making thread.
    using Maker = std::function<std::unique_ptr<MidiSynth_c>(int sample_rate)>;

    explicit SharedSynth_c(Maker make);
    // Waits for a making thread to finish (a sound font is read to its end),
    // then frees the synthesiser, unless a holder still has it.
    ~SharedSynth_c();
    SharedSynth_c(const SharedSynth_c&) = delete;
    SharedSynth_c& operator=(const SharedSynth_c&) = delete;

    // Starts making the synthesiser for `sample_rate` on a thread of its own.
    // Nothing happens when it is made for that rate already, is being made,
    // could not be made at that rate, or is held.
    void make_in_background(int sample_rate);
    // The synthesiser, reset, for the caller to hold: nullptr while it is
    // being made (at once, without waiting), while another holds it, or when
    // it cannot be made at `sample_rate`. When nothing was started in the
    // background it is made here and now.
    MidiSynth_c* acquire(int sample_rate);
    // The holder gives it back; it stays made for the next one.
    void release(MidiSynth_c* synth);
    // Waits until a making thread has finished.
    void wait();

  private:
    Maker make;
    std::mutex lock;
    // Guarded by `lock`: the making thread writes them when it is done.
    std::unique_ptr<MidiSynth_c> made;
    int made_rate = 0;
    int failed_rate = 0; // could not be made at this rate: not tried again
    bool making = false;
    bool held = false;
    // Started and joined by the main thread only.
    std::thread maker;
};
