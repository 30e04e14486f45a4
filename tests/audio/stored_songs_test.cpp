/*
 * Checks the two stored songs. Each must parse as a format-1 MIDI file at 1024 ticks a quarter
 * with its expected track count. Its decoded tracks must use the expected channels and program
 * changes, and Song_c must find it at least a minute long. Where a General MIDI sound font is
 * found, each song also plays through MusicPlayer_c for eight seconds while its level is measured.
 * A last test ties game_song and menu_song to the stored entries.
 */
#include "audio/midi_file.h"
#include "audio/music_player.h"
#include "audio/sound_setting.h"
#include "audio/stored_songs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// index selects the entry in songs, and tracks is the count the header must give.
struct StoredSong {
    const char* name;
    int index;
    uint16_t tracks;
};

class StoredSongs : public ::testing::TestWithParam<StoredSong> {};

TEST_P(StoredSongs, ParseAsFormatOneWithTheirTracksAndLastAMinute) {
    const StoredSong& s = GetParam();
    ASSERT_EQ(songs_count, 2);
    const EmbeddedFile& file = songs[s.index];
    MidiFile midi;
    ASSERT_EQ(read_midi_file(file.bytes, static_cast<size_t>(file.size), &midi),
              MidiReadResult::Ok);
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.division, 1024);
    EXPECT_EQ(midi.track_count, s.tracks);

    std::set<int> channels_with_notes;
    int programs = 0;
    for (const auto& chunk : midi.tracks) {
        std::vector<MidiEvent> events = decode_midi_track(chunk.data(), chunk.size());
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().status, 0xFF);
        EXPECT_EQ(events.back().data1, 0x2F) << "every track closes with its end";
        for (const MidiEvent& e : events) {
            // A note on with velocity 0 acts as a note off, so only louder ones mark a channel as
            // used.
            if ((e.status & 0xF0) == 0x90 && e.data2 > 0)
                channels_with_notes.insert(e.status & 0x0F);
            if ((e.status & 0xF0) == 0xC0)
                ++programs;
        }
    }
    // Channel 10 is 9 counting from zero. One track carries no notes, so the channel count is
    // tracks - 1. That track and the drum track carry no program change, hence tracks - 2.
    EXPECT_TRUE(channels_with_notes.count(9)) << "drums on channel 10";
    EXPECT_EQ(static_cast<int>(channels_with_notes.size()), s.tracks - 1);
    EXPECT_EQ(programs, s.tracks - 2) << "a General MIDI instrument for every melodic track";

    Song_c song;
    ASSERT_TRUE(song.load(file.bytes, static_cast<size_t>(file.size)));
    EXPECT_GE(song.length_seconds(), 60.0);
}

TEST_P(StoredSongs, SoundThroughTheGeneralMidiSynthesiser) {
    if (find_sound_font().empty())
        GTEST_SKIP() << "no General MIDI sound font installed: the music would be silent";
    const StoredSong& s = GetParam();
    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    OfflineAudioOutput_c output(AudioFormat{44100, 2});
    MusicPlayer_c player(songs, songs_count, output, nullptr);
    player.play(songs[s.index].bytes);
    ASSERT_TRUE(player.is_playing());
    // Eight seconds: past every intro into the first theme.
    const int frames = 8 * 44100;
    std::vector<float> out(2 * frames);
    // Renders in pieces of 1024 frames. The last piece is 544 frames, since 352800 is not a
    // multiple of 1024.
    for (int done = 0; done < frames; done += 1024)
        output.render(out.data() + 2 * done, std::min(1024, frames - done));
    double sum = 0.0;
    float peak = 0.0f;
    int full_scale = 0;
    for (float v : out) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
        full_scale += std::fabs(v) >= 1.0f ? 1 : 0;
    }
    double rms = std::sqrt(sum / out.size());
    EXPECT_GT(rms, 0.001) << s.name << " is silent";
    // Any sample at or beyond full scale counts as clipping.
    EXPECT_EQ(full_scale, 0) << s.name << " clips";
    EXPECT_TRUE(player.is_playing());
    std::printf("%s: rms %.4f peak %.4f over 8 s\n", s.name, rms, peak);
}

INSTANTIATE_TEST_SUITE_P(Songs, StoredSongs,
                         ::testing::Values(StoredSong{"game", 0, 8}, StoredSong{"menu", 1, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredSongs, TheGamesPlayerKnowsThemByAddress) {
    // Compares pointers, so the songs the game's player uses must be the stored bytes themselves.
    EXPECT_EQ(game_song(), songs[0].bytes);
    EXPECT_EQ(menu_song(), songs[1].bytes);
    EXPECT_STREQ(songs[0].name, "game.mid");
    EXPECT_STREQ(songs[1].name, "menu.mid");
}

} // namespace
