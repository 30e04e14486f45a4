// A song as the music player meets it: loaded at start-up into its event
// stream, then played through a MIDI stream on an offline output, where the
// caller's thread stands in for the audio thread. The synthesiser is silent;
// what matters is that every event is read, timed and handed over in bounds.
#include "fuzz/fuzz_inputs.h"

#include <climits>
#include <vector>

#include "audio/midi_file.h"
#include "audio/music_player.h"
#include "audio/sound_setting.h"
#include "platform/audio_output.h"
#include "platform/midi_synth.h"

namespace {

// Enough frames for a song with short delta times to pass several blocks.
constexpr int RENDER_FRAMES = 1 << 15;
constexpr int PIECE_FRAMES = 997; // uneven, so event times never line up with pieces

class SilentSynth_c : public MidiSynth_c {
  public:
    void short_message(uint32_t message) override { heard += message & 0xFF; }
    void render(float* stereo, int frames) override {
        for (int i = 0; i < 2 * frames; ++i) {
            stereo[i] = 0.0f;
        }
    }
    void all_notes_off() override {}
    void reset() override {}
    uint32_t heard = 0;
};

} // namespace

void run_midi_input(const uint8_t* bytes, size_t size) {
    // The reader's own steps, as the tools and tests call them one by one.
    MidiFile file;
    if (read_midi_file(bytes, size, &file) == MidiReadResult::Ok) {
        std::vector<std::vector<MidiEvent>> tracks;
        for (const auto& chunk : file.tracks) {
            tracks.push_back(decode_midi_track(chunk.data(), chunk.size()));
        }
        (void)merge_midi_tracks(std::move(tracks));
    }

    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    const EmbeddedFile song{"fuzz.mid", bytes, static_cast<int32_t>(size > INT32_MAX ? 0 : size)};
    OfflineAudioOutput_c output(AudioFormat{44100, 2});
    SilentSynth_c synth;
    MusicPlayer_c player(&song, 1, output, &synth);
    if (const Song_c* loaded = player.song(0)) {
        (void)loaded->length_seconds();
    }
    player.play(bytes);
    std::vector<float> out(2 * PIECE_FRAMES);
    for (int done = 0; done < RENDER_FRAMES && player.is_playing(); done += PIECE_FRAMES) {
        output.render(out.data(), PIECE_FRAMES);
        // A song that ended starts again on the next request, as the menus ask.
        player.play(bytes);
    }
    player.stop();
}
