// The synthesiser behind the MIDI stream: it takes short MIDI messages and
// renders stereo sound. The General MIDI one is FluidSynth with a sound font
// found on the system; tests put a recording one in its place.
//
// Threads: whoever owns the synthesiser serialises every call (the stream does
// so with the audio output's lock); the synthesiser itself takes no lock of ours.
#pragma once

#include <cstdint>
#include <string>

class MidiSynth_c {
  public:
    virtual ~MidiSynth_c() = default;
    // A channel message packed as status | data1 << 8 | data2 << 16.
    virtual void short_message(uint32_t message) = 0;
    // Writes `frames` stereo frames (left, right interleaved), overwriting `stereo`.
    virtual void render(float* stereo, int frames) = 0;
    // Every note released (their release still sounds).
    virtual void all_notes_off() = 0;
    // Programs, banks and controllers back to their power-on values; sounding
    // notes are released and ring out.
    virtual void reset() = 0;
};

// The sound font the game uses: $FEZZLE_SOUNDFONT, then the usual General MIDI
// fonts of the distributions; only files that exist are considered. Empty when
// none is installed, or when $FEZZLE_SOUNDFONT is set to nothing. Any thread.
std::string find_sound_font();

// Starts loading the sound font for the General MIDI synthesiser on a thread
// of its own, so that no frame waits for it. Main thread.
void load_general_midi_synth(int sample_rate);
// Main thread: waits until a load started above has finished.
void wait_for_general_midi_synth();
// The General MIDI synthesiser, shared like a MIDI device: at most one holder
// at a time. Main thread. nullptr when no sound font is installed, another
// holder has it, or its sound font is still loading (it never waits for the
// load). The synthesiser is built on first use or by the load above (the sound
// font is loaded once) and rebuilt only when another sample rate is asked for.
MidiSynth_c* acquire_general_midi_synth(int sample_rate);
// Main thread; the holder gives it back (it stays built for the next one).
void release_general_midi_synth(MidiSynth_c* synth);
