#include "audio/music_player.h"
#include "audio/sound_setting.h"
#include "audio/stored_songs.h"
#include "platform/audio_output.h"
#include "platform/midi_synth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Sets FEZZLE_SOUNDFONT for one test and puts back what was there.
class SoundFontVariable {
  public:
    explicit SoundFontVariable(const char* value) {
        const char* old = std::getenv("FEZZLE_SOUNDFONT");
        had_value = old != nullptr;
        if (had_value)
            saved = old;
        setenv("FEZZLE_SOUNDFONT", value, 1);
    }
    ~SoundFontVariable() {
        if (had_value)
            setenv("FEZZLE_SOUNDFONT", saved.c_str(), 1);
        else
            unsetenv("FEZZLE_SOUNDFONT");
    }

  private:
    bool had_value = false;
    std::string saved;
};

TEST(SoundFont, TheVariableNamesAnExistingFileOrNothing) {
    char path[] = "/tmp/fezzle_font_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        SoundFontVariable variable(path);
        EXPECT_EQ(find_sound_font(), path);
    }
    {
        SoundFontVariable variable("/no/such/font.sf2");
        EXPECT_NE(find_sound_font(), "/no/such/font.sf2") << "missing files are never handed on";
    }
    {
        SoundFontVariable variable("/tmp");
        EXPECT_NE(find_sound_font(), "/tmp") << "a folder is not a font";
    }
    {
        SoundFontVariable variable("");
        EXPECT_EQ(find_sound_font(), "") << "set to nothing: no music";
    }
    std::remove(path);
}

// Without a sound font the songs cannot sound: nothing plays, the music
// status reads "Stopped", and asking again every update changes nothing.
TEST(SoundFont, WithoutOneTheMusicStaysStopped) {
    SoundFontVariable variable("");
    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    // A rate no other test uses, so no synthesiser built earlier is reused.
    OfflineAudioOutput_c output(AudioFormat{22050, 2});
    MusicPlayer_c player(songs, songs_count, output, nullptr);
    for (int update = 0; update < 3; ++update) {
        player.play(songs[0].bytes);
        EXPECT_FALSE(player.is_playing());
        EXPECT_STREQ(player.status_name(), "Stopped");
    }
    float stereo[2 * 256];
    output.render(stereo, 256);
    for (float sample : stereo)
        ASSERT_EQ(sample, 0.0f);
}

} // namespace
