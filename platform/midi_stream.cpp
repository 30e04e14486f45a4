#include "platform/midi_stream.h"

#include <algorithm>
#include <cmath>

namespace {

// Read on the audio thread at every render; a plain volume level needs no
// ordering with anything else, so relaxed accesses do.
std::atomic<uint32_t> shared_volume{0xFFFFFFFFu};

} // namespace

void set_midi_volume(uint32_t volume) {
    shared_volume.store(volume, std::memory_order_relaxed);
}
uint32_t midi_volume() {
    return shared_volume.load(std::memory_order_relaxed);
}

std::unique_ptr<MidiStream_c> MidiStream_c::open(AudioOutput_c& output, MidiSynth_c* synth,
                                                 MidiStreamCallback callback, void* user) {
    if (!output.is_open())
        return nullptr;
    bool shared = synth == nullptr;
    if (shared)
        synth = acquire_general_midi_synth(output.format().rate);
    if (synth == nullptr)
        return nullptr;
    std::unique_ptr<MidiStream_c> stream(new MidiStream_c(output, synth, shared, callback, user));
    if (!output.attach(stream.get()))
        return nullptr;
    return stream;
}

MidiStream_c::MidiStream_c(AudioOutput_c& output, MidiSynth_c* synth, bool shared_synth,
                           MidiStreamCallback callback, void* user)
    : output(output), synth(synth), shared_synth(shared_synth), callback(callback), user(user) {}

MidiStream_c::~MidiStream_c() {
    stop();
    output.detach(this);
    if (shared_synth)
        release_general_midi_synth(synth);
}

void MidiStream_c::set_time_division(uint32_t ticks) {
    if ((ticks & 0xFFFF) == 0)
        return;
    AudioLock hold(output);
    division = ticks & 0xFFFF;
}

bool MidiStream_c::queue(MidiStreamBlock* next) {
    if (next == nullptr || next->events == nullptr || next->bytes < MIDI_STREAM_EVENT_BYTES)
        return false;
    AudioLock hold(output);
    if (block != nullptr)
        return false;
    block = next;
    offset = 0;
    next_timed = false;
    // A block handed over in time continues the song's own clock; one that
    // comes after a gap starts from the present.
    if (starved)
        last_due = static_cast<double>(now);
    starved = false;
    return true;
}

void MidiStream_c::restart() {
    AudioLock hold(output);
    running = true;
}

void MidiStream_c::stop() {
    AudioLock hold(output);
    running = false;
    block = nullptr;
    next_timed = false;
    starved = false;
    now = 0;
    next_due = 0.0;
    last_due = 0.0;
    tempo = 500000;
    synth->all_notes_off();
}

double MidiStream_c::samples_per_tick(int rate) const {
    if (division & 0x8000) {
        // SMPTE: frames per second (as a negative number) and ticks per frame.
        int frames_per_second = -static_cast<int8_t>(division >> 8);
        int ticks_per_frame = division & 0xFF;
        if (frames_per_second <= 0 || ticks_per_frame == 0)
            return 0.0;
        return static_cast<double>(rate) / (frames_per_second * ticks_per_frame);
    }
    return static_cast<double>(tempo) * rate / (static_cast<double>(division) * 1000000.0);
}

void MidiStream_c::play_due_events(int rate) {
    while (running && block != nullptr) {
        if (offset + MIDI_STREAM_EVENT_BYTES > block->bytes) {
            // Played to its end: the owner may hand the next block over from the callback.
            MidiStreamBlock* done = block;
            block = nullptr;
            callback(this, MidiStreamMessage::BlockDone, done, user);
            continue;
        }
        const uint32_t* event = block->events + offset / 4;
        if (!next_timed) {
            // Each delta is measured in the tempo that holds when its event comes up,
            // so a tempo event changes the spacing of everything after it.
            next_due = last_due + event[0] * samples_per_tick(rate);
            next_timed = true;
        }
        if (next_due > static_cast<double>(now))
            return;
        uint32_t word = event[2];
        uint32_t data = word & 0xFFFFFF;
        uint32_t size = MIDI_STREAM_EVENT_BYTES;
        if (word & MEVT_F_LONG)
            size += (data + 3) & ~3u; // parameters follow the event, padded to words
        else if (midi_event_type(word) == MEVT_SHORTMSG)
            synth->short_message(data);
        else if (midi_event_type(word) == MEVT_TEMPO)
            tempo = data;
        last_due = next_due;
        next_timed = false;
        offset = size > block->bytes - offset ? block->bytes : offset + size;
        if (word & MEVT_F_CALLBACK)
            callback(this, MidiStreamMessage::PositionCallback, block, user);
    }
}

void MidiStream_c::mix_into(float* mix, int frames, const AudioFormat& format) {
    uint32_t volume = midi_volume();
    float left = static_cast<float>(volume & 0xFFFF) / 65535.0f;
    float right = static_cast<float>(volume >> 16) / 65535.0f;
    int done = 0;
    while (done < frames) {
        play_due_events(format.rate);
        int span = std::min(frames - done, SCRATCH_FRAMES);
        if (running && block != nullptr && next_timed) {
            // Render only up to the next event so that it starts on its own sample.
            double wait = std::ceil(next_due - static_cast<double>(now));
            span = std::clamp(static_cast<int>(std::min(wait, 1e9)), 1, span);
        }
        synth->render(scratch, span);
        float* out = mix + done * format.channels;
        for (int i = 0; i < span; ++i) {
            if (format.channels == 2) {
                out[2 * i] += scratch[2 * i] * left;
                out[2 * i + 1] += scratch[2 * i + 1] * right;
            } else {
                out[i] += 0.5f * (scratch[2 * i] * left + scratch[2 * i + 1] * right);
            }
        }
        if (running) {
            now += span;
            if (block == nullptr)
                starved = true;
        }
        done += span;
    }
}
