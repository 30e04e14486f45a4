#include "audio/music_player.h"

#include "audio/sound_setting.h"
#include "audio/stored_songs.h"

const unsigned char* game_song() {
    return songs_count > 0 ? songs[0].bytes : nullptr;
}
const unsigned char* menu_song() {
    return songs_count > 1 ? songs[1].bytes : nullptr;
}

MusicPlayer_c::MusicPlayer_c() : output(game_audio_output()), synth(nullptr) {
    // The sound font takes a noticeable time to read; the first song request
    // would otherwise stall a frame. Until it has loaded, the requests find no
    // synthesiser and the music starts with the first one after.
    if (output.is_open())
        load_general_midi_synth(output.format().rate);
    load_songs(songs, songs_count);
}

MusicPlayer_c::MusicPlayer_c(const EmbeddedFile* files, int count, AudioOutput_c& output,
                             MidiSynth_c* synth)
    : output(output), synth(synth) {
    load_songs(files, count);
}

MusicPlayer_c::~MusicPlayer_c() {
    stop();
}

void MusicPlayer_c::load_songs(const EmbeddedFile* files, int count) {
    for (int i = 0; i < count; ++i) {
        // A song that does not load keeps its entry, which then cannot play.
        auto song = std::make_unique<Song_c>();
        if (!song->load(files[i].bytes, static_cast<size_t>(files[i].size)))
            song.reset();
        entries.push_back(Entry{files[i].bytes, std::move(song)});
    }
}

bool MusicPlayer_c::is_playing() const {
    // Acquire pairs with the main thread's release when it starts a song, so
    // the song object behind the pointer is complete.
    Song_c* song = stream_song.load(std::memory_order_acquire);
    return song != nullptr && song->playing.load(std::memory_order_relaxed);
}

const char* MusicPlayer_c::current_name() const {
    static const char* const NAMES[2] = {"music-game", "music-menu"};
    if (current < 0 || current >= 2 || current >= static_cast<int32_t>(entries.size()))
        return "No music";
    return NAMES[current];
}

const Song_c* MusicPlayer_c::song(int index) const {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[index].song.get();
}

void MusicPlayer_c::play(const unsigned char* stored) {
    if (sound_setting() != SOUND_MUSIC_AND_EFFECTS) {
        if (is_playing())
            stop();
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].stored != stored)
            continue;
        Song_c* song = entries[i].song.get();
        if (is_playing() && stream_song.load(std::memory_order_relaxed) == song)
            return;
        if (song == nullptr)
            return;
        // The player's music volume (audio/sound_setting.h), set again in
        // case a test or another stream left the shared output elsewhere.
        set_midi_volume(music_midi_volume(music_volume()));
        start_song(*song);
        current = static_cast<int32_t>(i);
        return;
    }
}

void MusicPlayer_c::start_song(Song_c& song) {
    stop();
    stream = MidiStream_c::open(output, synth, on_stream, this);
    if (!stream)
        return;
    // The old stream is closed: no callback can reach this song until the
    // block below is queued, and queueing takes the output's lock, which
    // publishes these writes to the audio thread.
    song.position = 0;
    song.playing.store(true, std::memory_order_relaxed);
    stream_song.store(&song, std::memory_order_release);
    stream->set_time_division(song.division);
    if (song.take_block())
        stream->queue(&song.header);
    stream->restart();
}

void MusicPlayer_c::stop() {
    // Closing waits for a running callback; afterwards none comes.
    stream.reset();
    stream_song.store(nullptr, std::memory_order_release);
}

void MusicPlayer_c::on_stream(MidiStream_c* stream, MidiStreamMessage message,
                              MidiStreamBlock* block, void* user) {
    auto* self = static_cast<MusicPlayer_c*>(user);
    Song_c* song = self->stream_song.load(std::memory_order_acquire);
    if (song == nullptr || block != &song->header)
        return;
    if (message == MidiStreamMessage::BlockDone) {
        if (song->take_block())
            stream->queue(&song->header);
    } else {
        // The last event has sounded; the next request starts the song again.
        song->playing.store(false, std::memory_order_relaxed);
    }
}
