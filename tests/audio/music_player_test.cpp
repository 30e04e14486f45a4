/*
 * Tests the music player on a recording synthesiser and an offline 44100 Hz output. Songs are
 * built as Standard MIDI Files, registered as embedded files, and requested by the address of
 * their bytes. The fixture keeps three files, two playable songs and one broken header, and after
 * each test it restores the global sound setting, music volume and MIDI volume. The tests follow
 * what the synth hears while audio renders: which song plays, whether a repeated request restarts
 * it, how the music volume maps to the MIDI volume, and how stop, the sound setting and a missing
 * device end or prevent playback.
 */
#include "audio/music_player.h"
#include "audio/sound_setting.h"

#include "recording_synth.h"
#include "smf_builder.h"

#include <gtest/gtest.h>

namespace {

// A short song: program change, then `notes` quarter notes of pitch `first`
// upwards, on channel 1; 1024 ticks a quarter at the default tempo.
Bytes little_song(uint8_t first, int notes) {
    Bytes track = {0x00, 0xC0, 0x10};
    for (int i = 0; i < notes; ++i) {
        // Pitches climb from first and wrap every 24 notes.
        uint8_t pitch = static_cast<uint8_t>(first + i % 24);
        track.insert(track.end(), {0x00, 0x90, pitch, 0x50});
        // Delta 0x88 0x00 is 1024 ticks, one quarter, which is 0.5 s at the default tempo before
        // the note off.
        track.insert(track.end(), {0x88, 0x00, 0x80, pitch, 0x00});
    }
    track.insert(track.end(), END_OF_TRACK.begin(), END_OF_TRACK.end());
    return smf(1024, {track});
}

class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
        // The files point into the member byte vectors, which outlive the player.
        files[0] = EmbeddedFile{"game.mid", game.data(), static_cast<int32_t>(game.size())};
        files[1] = EmbeddedFile{"menu.mid", menu.data(), static_cast<int32_t>(menu.size())};
        files[2] = EmbeddedFile{"broken.mid", broken.data(), static_cast<int32_t>(broken.size())};
        player = std::make_unique<MusicPlayer_c>(files, 3, output, &synth);
    }
    void TearDown() override {
        player.reset();
        set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
        set_music_volume(MUSIC_VOLUME_DEFAULT);
        set_midi_volume(0xFFFFFFFF);
    }

    void render_seconds(double seconds) {
        // The frame count is truncated, then rendered in pieces of at most 1000 frames.
        int frames = static_cast<int>(seconds * 44100);
        std::vector<float> block(2 * 1000);
        for (int done = 0; done < frames; done += 1000)
            output.render(block.data(), std::min(1000, frames - done));
    }

    int note_ons_of(uint8_t pitch) const {
        int count = 0;
        for (const HeardMessage& m : synth.heard)
            count += m.message == (0x90u | pitch << 8 | 0x50u << 16) ? 1 : 0;
        return count;
    }

    Bytes game = little_song(60, 4); // 2 s
    Bytes menu = little_song(40, 2); // 1 s
    Bytes broken = {'M', 'T', 'h', 'd', 0, 0};
    EmbeddedFile files[3];
    OfflineAudioOutput_c output{AudioFormat{44100, 2}};
    RecordingSynth_c synth;
    std::unique_ptr<MusicPlayer_c> player;
};

TEST_F(MusicPlayerTest, NoMusicBeforeAnySongHasPlayed) {
    EXPECT_STREQ(player->current_name(), "No music");
    EXPECT_FALSE(player->is_playing());
    EXPECT_STREQ(player->status_name(), "Stopped");
}

TEST_F(MusicPlayerTest, PlaysTheRequestedSongAtTheGamesVolume) {
    // A song is requested by the address of its bytes; the file game.mid is shown as music-game.
    player->play(game.data());
    EXPECT_TRUE(player->is_playing());
    EXPECT_STREQ(player->current_name(), "music-game");
    EXPECT_STREQ(player->status_name(), "music-game");
    // The default music volume, 70 %: 0.49 of the full MIDI volume on both channels.
    set_midi_volume(0);
    player->play(menu.data());
    // 70 % squared is 0.49, and 0.49 × 65535 rounds to 32112 in both 16-bit halves.
    EXPECT_EQ(midi_volume(), 32112u << 16 | 32112u);
    player->play(game.data());
    render_seconds(0.1);
    ASSERT_GE(synth.heard.size(), 2u);
    // The song's program change comes first, packed as status 0xC0 with program 0x10.
    EXPECT_EQ(synth.heard[0].message, 0x10C0u);
    EXPECT_EQ(note_ons_of(60), 1);
}

TEST_F(MusicPlayerTest, TheMusicVolumeIsHeardAtOnceAndKeptForTheNextSong) {
    player->play(game.data());
    set_music_volume(50);
    // 50 % squared is 0.25, and 0.25 × 65535 = 16383.75 rounds to 16384.
    EXPECT_EQ(midi_volume(), 16384u << 16 | 16384u); // a quarter: about -12 dB
    set_midi_volume(0);
    player->play(menu.data());
    EXPECT_EQ(midi_volume(), 16384u << 16 | 16384u);
    set_music_volume(101); // ignored
    EXPECT_EQ(music_volume(), 50);
}

TEST_F(MusicPlayerTest, AskingAgainWhilePlayingChangesNothingAndTheEndedSongRestarts) {
    player->play(game.data());
    // Thirty requests spread over 1.5 s of a 2 s song; only the first may start it.
    for (int update = 0; update < 30; ++update) {
        render_seconds(0.05);
        player->play(game.data());
    }
    EXPECT_EQ(note_ons_of(60), 1) << "still the first play";
    EXPECT_TRUE(player->is_playing());
    // 2.5 s rendered in all, which is past the song's end.
    render_seconds(1.0);
    EXPECT_FALSE(player->is_playing()) << "the song has ended";
    EXPECT_STREQ(player->current_name(), "music-game");
    EXPECT_STREQ(player->status_name(), "Stopped");
    player->play(game.data());
    EXPECT_TRUE(player->is_playing());
    render_seconds(0.1);
    EXPECT_EQ(note_ons_of(60), 2) << "started again from the beginning";
}

TEST_F(MusicPlayerTest, AnotherSongReplacesTheCurrentOne) {
    player->play(game.data());
    render_seconds(0.1);
    player->play(menu.data());
    EXPECT_STREQ(player->current_name(), "music-menu");
    render_seconds(0.1);
    EXPECT_EQ(note_ons_of(40), 1);
    EXPECT_EQ(synth.notes_on, 1) << "the game song's note was released on the switch";
}

TEST_F(MusicPlayerTest, SoundSettingStopsAndRestartsTheMusic) {
    player->play(menu.data());
    // With effects only, and then with sound off, a request does not start the music.
    set_sound_setting(SOUND_EFFECTS_ONLY);
    player->play(menu.data());
    EXPECT_FALSE(player->is_playing());
    set_sound_setting(SOUND_OFF);
    player->play(menu.data());
    EXPECT_FALSE(player->is_playing());
    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    player->play(menu.data());
    EXPECT_TRUE(player->is_playing());
}

TEST_F(MusicPlayerTest, UnknownOrBrokenSongsPlayNothing) {
    Bytes elsewhere = game;
    // The same bytes at another address: the player knows songs by address, not by content.
    player->play(elsewhere.data());
    EXPECT_FALSE(player->is_playing());
    EXPECT_STREQ(player->current_name(), "No music");
    // The broken file yields no song.
    EXPECT_EQ(player->song(2), nullptr);
    player->play(broken.data());
    EXPECT_FALSE(player->is_playing());
    EXPECT_STREQ(player->current_name(), "No music");
}

TEST_F(MusicPlayerTest, StopEndsTheStream) {
    player->play(game.data());
    // After stop, nothing more reaches the synth however long the output renders.
    player->stop();
    EXPECT_FALSE(player->is_playing());
    size_t heard = synth.heard.size();
    render_seconds(1.0);
    EXPECT_EQ(synth.heard.size(), heard);
}

TEST(MusicPlayerLongSong, StreamsEveryBlockInOrder) {
    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    // 3600 notes of 1/32 s (two events each): three blocks of events.
    Bytes track = {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}; // 250000: 1024 ticks = 0.25 s
    for (int i = 0; i < 3600; ++i) {
        uint8_t pitch = static_cast<uint8_t>(30 + i % 60);
        // Each note turns on at delta 0 and off 128 ticks later, which is 1/32 s at 0.25 s a
        // quarter.
        track.insert(track.end(), {0x00, 0x90, pitch, 0x50, 0x81, 0x00, 0x80, pitch, 0x00});
    }
    track.insert(track.end(), END_OF_TRACK.begin(), END_OF_TRACK.end());
    Bytes song = smf(1024, {track});
    EmbeddedFile file{"long.mid", song.data(), static_cast<int32_t>(song.size())};
    OfflineAudioOutput_c output(AudioFormat{22050, 1});
    RecordingSynth_c synth;
    MusicPlayer_c player(&file, 1, output, &synth);
    ASSERT_NE(player.song(0), nullptr);
    // 7201 events, the tempo and 7200 note messages, at 12 bytes each; the end of track adds none.
    EXPECT_EQ(player.song(0)->size, 7201u * 12u);
    player.play(song.data());
    std::vector<float> block(4096);
    // The bound, 1400 × 4096 frames, is over twice the song's 112.5 s at 22050 frames a second.
    for (int i = 0; i < 1400 && player.is_playing(); ++i)
        output.render(block.data(), 4096);
    EXPECT_FALSE(player.is_playing());
    ASSERT_EQ(synth.heard.size(), 7200u);
    for (size_t i = 0; i < synth.heard.size(); ++i) {
        uint32_t pitch = 30 + (i / 2) % 60;
        uint32_t want = i % 2 == 0 ? (0x90u | pitch << 8 | 0x50u << 16) : (0x80u | pitch << 8);
        ASSERT_EQ(synth.heard[i].message, want) << i;
        // Every note starts on the first frame of its 1/32 s, across the block seams.
        if (i % 2 == 0) {
            // (i/2 × 22050 + 31) / 32 rounds i/2 × 689.0625 up, so note 1 starts at frame 690.
            ASSERT_EQ(synth.heard[i].frame, (static_cast<int64_t>(i / 2) * 22050 + 31) / 32) << i;
        }
    }
}

TEST(MusicPlayerNoDevice, NothingPlaysAndTheGameRunsOn) {
    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    Bytes song = little_song(60, 2);
    EmbeddedFile file{"game.mid", song.data(), static_cast<int32_t>(song.size())};
    OfflineAudioOutput_c closed(AudioFormat{0, 0});
    // A closed output and no synth: play must do nothing, and stop must still return.
    MusicPlayer_c player(&file, 1, closed, nullptr);
    player.play(song.data());
    EXPECT_FALSE(player.is_playing());
    player.stop();
}

} // namespace
