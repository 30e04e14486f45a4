#include "platform/midi_synth.h"

#include "platform/shared_synth.h"

#include <fluidsynth.h>

#include <memory>

namespace {

// FluidSynth driven by hand: no audio driver of its own, the stream renders it
// into the game's output at the output's rate.
class FluidSynth_c : public MidiSynth_c {
  public:
    FluidSynth_c(fluid_settings_t* settings, fluid_synth_t* synth)
        : settings(settings), synth(synth) {}
    ~FluidSynth_c() override {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }

    void short_message(uint32_t message) override {
        int status = message & 0xFF;
        int channel = status & 0x0F;
        int data1 = (message >> 8) & 0x7F;
        int data2 = (message >> 16) & 0x7F;
        switch (status >> 4) {
        case 0x8:
            fluid_synth_noteoff(synth, channel, data1);
            break;
        case 0x9:
            // A note-on of velocity 0 is a note-off in running-status streams.
            if (data2 == 0)
                fluid_synth_noteoff(synth, channel, data1);
            else
                fluid_synth_noteon(synth, channel, data1, data2);
            break;
        case 0xA:
            fluid_synth_key_pressure(synth, channel, data1, data2);
            break;
        case 0xB:
            fluid_synth_cc(synth, channel, data1, data2);
            break;
        case 0xC:
            fluid_synth_program_change(synth, channel, data1);
            break;
        case 0xD:
            fluid_synth_channel_pressure(synth, channel, data1);
            break;
        case 0xE:
            fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
            break;
        default:
            break;
        }
    }

    void render(float* stereo, int frames) override {
        fluid_synth_write_float(synth, frames, stereo, 0, 2, stereo, 1, 2);
    }

    void all_notes_off() override {
        for (int channel = 0; channel < 16; ++channel)
            fluid_synth_all_notes_off(synth, channel);
    }

    void reset() override {
        // Not fluid_synth_system_reset: that cuts the sounding voices dead, and a
        // song restarting at its loop would click. Notes are released instead and
        // ring out while the channels return to their power-on settings.
        for (int channel = 0; channel < 16; ++channel) {
            fluid_synth_all_notes_off(synth, channel);
            fluid_synth_cc(synth, channel, 121, 0); // reset controllers (bend, expression, ...)
            fluid_synth_cc(synth, channel, 0, 0);   // bank select
            fluid_synth_cc(synth, channel, 32, 0);
            fluid_synth_program_change(synth, channel, 0);
            fluid_synth_cc(synth, channel, 7, 100); // volume, pan and effect sends are
            fluid_synth_cc(synth, channel, 10, 64); // kept by a controller reset
            fluid_synth_cc(synth, channel, 91, 0);
            fluid_synth_cc(synth, channel, 93, 0);
        }
    }

  private:
    fluid_settings_t* settings;
    fluid_synth_t* synth;
};

std::unique_ptr<MidiSynth_c> build_synth(int sample_rate) {
    // FluidSynth's chatter would reach the player's terminal; the game logs nothing.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::string font = find_sound_font();
    if (font.empty())
        return nullptr;
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr)
        return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", sample_rate);
    // Unity gain: the stream's volume scales the output in proportion.
    fluid_settings_setnum(settings, "synth.gain", 1.0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr || fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
        if (synth != nullptr)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return nullptr;
    }
    return std::make_unique<FluidSynth_c>(settings, synth);
}

SharedSynth_c& general_midi() {
    // Destroyed at the end of the run, after waiting for a font still loading.
    static SharedSynth_c shared(build_synth);
    return shared;
}

} // namespace

#if defined(__SANITIZE_THREAD__)
// Third-party libraries whose threads ThreadSanitizer cannot follow; nothing
// of ours runs on those threads. FluidSynth reads the sound font's samples
// with OpenMP threads, and libgomp is not built for the sanitizer, so its own
// hand-offs look like races. Mesa's software rasteriser (llvmpipe) frees a
// frame's fence at the buffer swap once its render threads have signalled it
// through atomics of its own, which the sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libgomp.so.1\n"
           "race:swrast_dri.so\n";
}
#endif

void load_general_midi_synth(int sample_rate) {
    general_midi().make_in_background(sample_rate);
}

void wait_for_general_midi_synth() {
    general_midi().wait();
}

MidiSynth_c* acquire_general_midi_synth(int sample_rate) {
    return general_midi().acquire(sample_rate);
}

void release_general_midi_synth(MidiSynth_c* synth) {
    general_midi().release(synth);
}
