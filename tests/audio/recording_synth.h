// A synthesiser that remembers what it was told and when, counted in frames
// rendered before the message, and renders a steady tone while any note is on
// so that mixing can be seen.
#pragma once

#include "platform/midi_synth.h"

#include <cstdint>
#include <vector>

struct HeardMessage {
    int64_t frame;
    uint32_t message;
};

class RecordingSynth_c : public MidiSynth_c {
  public:
    void short_message(uint32_t message) override {
        heard.push_back({frames, message});
        int command = (message & 0xF0) >> 4;
        int velocity = (message >> 16) & 0x7F;
        if (command == 9 && velocity > 0)
            ++notes_on;
        else if ((command == 8 || command == 9) && notes_on > 0)
            --notes_on;
    }
    void render(float* stereo, int count) override {
        for (int i = 0; i < 2 * count; ++i)
            stereo[i] = notes_on > 0 ? 0.5f : 0.0f;
        frames += count;
    }
    void all_notes_off() override {
        notes_on = 0;
        ++notes_off_calls;
    }
    void reset() override { notes_on = 0; }

    std::vector<HeardMessage> heard;
    int64_t frames = 0;
    int notes_on = 0;
    int notes_off_calls = 0;
};
