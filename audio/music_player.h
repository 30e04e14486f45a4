// Music. The two stored songs, the game song and the menu song, are read once
// at start-up into ready-made event streams (Song_c). The menus ask for the
// menu song and the play screen for the game song on every update: a request
// for the song that plays changes nothing, a song that has ended starts again
// (which is how the music loops), and another song closes the stream and opens
// a new one. Music plays only while the sound setting is "Music and sound
// effects". Without a sound card or a sound font no stream opens: nothing
// plays, is_playing() is false and the HUD shows "Stopped".
//
// Threads: the main thread plays, stops and asks for the name. The stream's
// callback runs on the audio thread: it queues the next block of the song that
// streams and marks the song ended. It takes no lock of ours; the stream song
// and the playing flags are atomic, and closing a stream waits for a running
// callback, so a late one of an old stream never touches the new song.
#pragma once

#include "audio/song.h"
#include "data/embedded_file.h"
#include "platform/audio_output.h"
#include "platform/midi_stream.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The stored songs, as identified by play(). Any thread.
const unsigned char* game_song();
const unsigned char* menu_song();

class MusicPlayer_c {
  public:
    // Main thread: the game song and the menu song on the game's sound card and
    // the General MIDI synthesiser, whose sound font starts loading in the
    // background here; the music starts with the first request after it is in.
    MusicPlayer_c();
    // Main thread: `files` in order (entry 0 sounds as "music-game", entry 1 as
    // "music-menu") on `output`, with `synth` or, when nullptr, General MIDI.
    MusicPlayer_c(const EmbeddedFile* files, int count, AudioOutput_c& output, MidiSynth_c* synth);
    ~MusicPlayer_c();
    MusicPlayer_c(const MusicPlayer_c&) = delete;
    MusicPlayer_c& operator=(const MusicPlayer_c&) = delete;

    // Main thread. Plays the stored song at `song` (its first byte) as above.
    void play(const unsigned char* song);
    // Main thread. Stops and closes the stream.
    void stop();
    // Any thread: a song is streaming and has not reached its end.
    bool is_playing() const;
    // Main thread: "music-game", "music-menu", or "No music" before any song.
    const char* current_name() const;
    // Main thread: what the HUD and the menu print after "Music: ": the current
    // name while a song plays, else "Stopped".
    const char* status_name() const { return is_playing() ? current_name() : "Stopped"; }

    // The entry's song, nullptr when the index is out of range or it did not load.
    const Song_c* song(int index) const;

  private:
    struct Entry {
        const unsigned char* stored;
        std::unique_ptr<Song_c> song;
    };

    void load_songs(const EmbeddedFile* files, int count);
    void start_song(Song_c& song);
    static void on_stream(MidiStream_c* stream, MidiStreamMessage message, MidiStreamBlock* block,
                          void* user);

    std::vector<Entry> entries;
    int32_t current = -1;
    AudioOutput_c& output;
    MidiSynth_c* synth;
    std::unique_ptr<MidiStream_c> stream;
    // The song the open stream plays; read by the callback. Stored with
    // release and loaded with acquire, so the callback sees the song's events
    // loaded before it sees the song.
    std::atomic<Song_c*> stream_song{nullptr};
};
