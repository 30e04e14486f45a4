#include "platform/shared_synth.h"

#include <utility>

SharedSynth_c::SharedSynth_c(Maker make) : make(std::move(make)) {}

SharedSynth_c::~SharedSynth_c() {
    wait();
    // A holder's stream may still be rendering with it at the end of the run;
    // leaving it to the process's end is safer than pulling it away.
    if (held)
        (void)made.release();
}

void SharedSynth_c::wait() {
    if (maker.joinable())
        maker.join();
}

void SharedSynth_c::make_in_background(int sample_rate) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (making || held || sample_rate <= 0 || sample_rate == failed_rate ||
            (made != nullptr && made_rate == sample_rate))
            return;
        making = true;
    }
    // A thread from an earlier making has finished its work (making was false).
    wait();
    maker = std::thread([this, sample_rate] {
        std::unique_ptr<MidiSynth_c> synth = make(sample_rate);
        std::lock_guard<std::mutex> guard(lock);
        if (synth != nullptr) {
            made = std::move(synth);
            made_rate = sample_rate;
        } else {
            failed_rate = sample_rate;
        }
        making = false;
    });
}

MidiSynth_c* SharedSynth_c::acquire(int sample_rate) {
    std::lock_guard<std::mutex> guard(lock);
    if (making || held || sample_rate <= 0 || sample_rate == failed_rate)
        return nullptr;
    if (made != nullptr && made_rate != sample_rate)
        made.reset();
    if (made == nullptr) {
        made = make(sample_rate);
        if (made == nullptr) {
            // The music asks every frame; a missing sound font stays missing.
            failed_rate = sample_rate;
            return nullptr;
        }
        made_rate = sample_rate;
    }
    made->reset();
    held = true;
    return made.get();
}

void SharedSynth_c::release(MidiSynth_c* synth) {
    std::lock_guard<std::mutex> guard(lock);
    if (synth != nullptr && synth == made.get())
        held = false;
}
