/*
 * Drives SoundPlayer_c through an offline output whose render calls pull the mix as a device
 * would, with the player's clock tied to a counter the tests move by hand. Requests come through
 * fire, which builds a SoundRequest that can be refused for weak strength or a repeat within 50
 * ms, or through play, which takes a voice directly. Rendered floats are compared with
 * refill_voice's blocks for the same effect and pitch, scaled by OUTPUT_GAIN / 32768 and delayed
 * by one silent block.
 */
#include "audio/sound_player.h"
#include "audio/sound_request.h"
#include "audio/sound_setting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace {

// Atomic because the threaded test advances it from worker threads while the player reads it.
std::atomic<uint32_t> fake_now{1000};
uint32_t fake_clock() {
    return fake_now.load(std::memory_order_relaxed);
}

// Returns the voice fire picked, or -1 when refused. The 0.05 passed to begin acts as the strength
// threshold: WeakStrengthsPlayNothing sees 0.01 refused and 0.05 accepted.
int fire(SoundPlayer_c& player, int effect, float strength = 0.1f) {
    SoundRequest request;
    request.begin(effect, 0.05f);
    request.add(strength);
    return request.fire(player);
}

// A player on an offline output, with a clock the test moves by hand.
class SoundPlayerTest : public ::testing::Test {
  protected:
    // Mono at 22050 Hz by default, the rate at which the mix matches refill_voice's samples one
    // for one.
    explicit SoundPlayerTest(AudioFormat format = {22050, 1}) : output(format) {}

    // The clock is given before start. fake_now goes back to 1000 because tests time their
    // requests from that value. The sound setting and effects volume are global, so each test
    // begins and ends with music and effects on at full volume.
    void SetUp() override {
        set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
        fake_now = 1000;
        player.set_clock(fake_clock);
        player.start(output);
    }
    void TearDown() override {
        player.stop();
        set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
        set_effects_volume(VOLUME_PERCENT_MAX);
    }

    // Frames are interleaved, so a stereo render of n frames yields 2n floats.
    std::vector<float> render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * output.format().channels);
        output.render(out.data(), frames);
        return out;
    }

    static float peak(const std::vector<float>& samples) {
        float p = 0.0f;
        for (float s : samples)
            p = std::max(p, std::fabs(s));
        return p;
    }

    OfflineAudioOutput_c output;
    SoundPlayer_c player;
};

// The voice's blocks as refill_voice computes them, for comparison with the mix.
std::vector<int16_t> reference_blocks(int effect, float pitch, int blocks) {
    // Fills consecutive blocks from one voice, so block b continues where block b - 1 stopped.
    SoundVoice voice;
    voice.effect = effect;
    voice.pitch = pitch;
    voice.held = true;
    voice.active = true;
    std::vector<int16_t> out(static_cast<size_t>(blocks) * VOICE_BLOCK_SAMPLES);
    for (int b = 0; b < blocks; ++b)
        refill_voice(voice, out.data() + b * VOICE_BLOCK_SAMPLES);
    return out;
}

TEST_F(SoundPlayerTest, RequestPlaysTheEffectAtTheNextPhasePitchAfterOneHalfBuffer) {
    ASSERT_GE(fire(player, SOUND_EFFECT_IMPACT), 0);
    std::vector<float> out = render(6000);
    // The ring starts silent; entering its first half fills the second, so the
    // sound begins one block in. At the voices' own rate the mix is the voice.
    std::vector<int16_t> expected = reference_blocks(0, 1.0f + 0.1f * std::sin(1.0f), 5);
    // Turns a 16-bit voice sample into the float the mix should hold.
    const float gain = SoundPlayer_c::OUTPUT_GAIN / 32768.0f;
    for (int i = 0; i < VOICE_BLOCK_SAMPLES; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    for (int i = 0; i < 5 * VOICE_BLOCK_SAMPLES; ++i)
        ASSERT_FLOAT_EQ(out[VOICE_BLOCK_SAMPLES + i], expected[i] * gain) << i;

    // The second request has phase 2.
    fake_now += 100;
    ASSERT_GE(fire(player, SOUND_EFFECT_HIT), 0);
    std::vector<float> second = render(3000);
    std::vector<int16_t> impact = reference_blocks(0, 1.0f + 0.1f * std::sin(1.0f), 8);
    std::vector<int16_t> hit = reference_blocks(3, 1.0f + 0.1f * std::sin(2.0f), 2);
    // The hit's voice runs its own ring from 0: same alignment as the first.
    for (int i = 0; i < VOICE_BLOCK_SAMPLES; ++i) {
        // The two voices add sample by sample: the impact continues from where the first render
        // left it, and the hit starts from its own first block.
        float both = (impact[5000 + VOICE_BLOCK_SAMPLES + i] + hit[i]) * gain;
        ASSERT_NEAR(second[VOICE_BLOCK_SAMPLES + i], both, 1e-6f) << i;
    }
}

TEST_F(SoundPlayerTest, TheEffectsVolumeScalesTheMixFromTheNextBlock) {
    ASSERT_GE(fire(player, SOUND_EFFECT_IMPACT), 0);
    std::vector<float> full = render(2 * VOICE_BLOCK_SAMPLES);
    // 30 percent gives 0.09, the square of 0.30.
    set_effects_volume(30); // 0.09 of the amplitude
    // The change shows in the block rendered after it; the block rendered before was mixed at full
    // level.
    std::vector<float> low = render(VOICE_BLOCK_SAMPLES);
    std::vector<int16_t> expected = reference_blocks(0, 1.0f + 0.1f * std::sin(1.0f), 2);
    const float gain = SoundPlayer_c::OUTPUT_GAIN / 32768.0f;
    EXPECT_FLOAT_EQ(full[VOICE_BLOCK_SAMPLES + 10], expected[10] * gain);
    for (int i = 0; i < VOICE_BLOCK_SAMPLES; ++i)
        ASSERT_NEAR(low[i], expected[VOICE_BLOCK_SAMPLES + i] * gain * 0.09f, 1e-6f) << i;
    set_effects_volume(0);
    EXPECT_EQ(peak(render(VOICE_BLOCK_SAMPLES)), 0.0f);
}

TEST_F(SoundPlayerTest, SameEffectWithin50MsPlaysOnceWhileAnotherEffectPlays) {
    struct Step {
        uint32_t at;
        int effect;
        bool plays;
    };
    // The window runs from the last accepted request of that effect. The hit at 1049 is refused 49
    // ms after 1000, while the hit at 1050 plays though a refused one came 1 ms before. A
    // different effect is never blocked here.
    const Step steps[] = {
        {1000, SOUND_EFFECT_HIT, true},     {1010, SOUND_EFFECT_IMPACT, true},
        {1020, SOUND_EFFECT_HIT, false},    {1049, SOUND_EFFECT_HIT, false},
        {1049, SOUND_EFFECT_IMPACT, false}, {1050, SOUND_EFFECT_HIT, true},
        {1060, SOUND_EFFECT_IMPACT, true},
    };
    for (const Step& s : steps) {
        fake_now = s.at;
        EXPECT_EQ(fire(player, s.effect) >= 0, s.plays) << "effect " << s.effect << " at " << s.at;
    }
}

TEST_F(SoundPlayerTest, WeakStrengthsPlayNothing) {
    EXPECT_EQ(fire(player, SOUND_EFFECT_HIT, 0.01f), -1);
    fake_now += 1;
    EXPECT_GE(fire(player, SOUND_EFFECT_HIT, 0.05f), 0)
        << "a strength equal to the threshold counts";
}

TEST_F(SoundPlayerTest, SoundSettingDecidesWhetherEffectsPlay) {
    struct Case {
        int32_t setting;
        bool plays;
    };
    for (Case c : {Case{SOUND_MUSIC_AND_EFFECTS, true}, Case{SOUND_EFFECTS_ONLY, true},
                   Case{SOUND_OFF, false}}) {
        set_sound_setting(c.setting);
        // Moving a second on keeps each impact outside the previous case's same-effect window.
        fake_now += 1000;
        EXPECT_EQ(fire(player, SOUND_EFFECT_IMPACT) >= 0, c.plays) << sound_setting_name(c.setting);
        std::vector<float> out = render(10 * VOICE_BLOCK_SAMPLES);
        EXPECT_EQ(peak(out) > 0.01f, c.plays) << sound_setting_name(c.setting);
        render(10 * VOICE_BLOCK_SAMPLES); // let the voice finish
    }
}

TEST_F(SoundPlayerTest, ThirtySecondVoiceIsRefusedUntilTheVoicesAreFreeAgain) {
    std::set<int> used;
    for (int i = 0; i < SoundPlayer_c::VOICE_COUNT; ++i) {
        // Direct play ignores the clock: all 31 impacts at the same moment are granted, each on
        // its own voice.
        int voice = player.play(SOUND_EFFECT_IMPACT, 1.0f);
        ASSERT_GE(voice, 0) << i;
        used.insert(voice);
    }
    EXPECT_EQ(used.size(), 31u);
    EXPECT_EQ(player.play(SOUND_EFFECT_HIT, 1.0f), -1);
    EXPECT_EQ(player.play(SOUND_EFFECT_IMPACT, 1.0f), -1);

    // Impact lasts about 8 blocks, then one silent block frees each voice.
    render(12 * VOICE_BLOCK_SAMPLES);
    EXPECT_GE(player.play(SOUND_EFFECT_HIT, 1.0f), 0);
}

TEST_F(SoundPlayerTest, SearchMovesOnFromTheLastVoiceUsed) {
    // The first voice handed out is 1, not 0, and each search starts past the last voice given.
    EXPECT_EQ(player.play(0, 1.0f), 1);
    EXPECT_EQ(player.play(0, 1.0f), 2);
    render(12 * VOICE_BLOCK_SAMPLES);
    EXPECT_EQ(player.play(0, 1.0f), 3) << "free voices before the cursor wait their turn";
}

TEST_F(SoundPlayerTest, UnknownEffectsAreRefused) {
    // Both ends of the effect range are checked: below 0 and one past the last effect.
    EXPECT_EQ(player.play(-1, 1.0f), -1);
    EXPECT_EQ(player.play(SOUND_EFFECT_COUNT, 1.0f), -1);
    EXPECT_EQ(fire(player, SOUND_EFFECT_COUNT), -1);
}

TEST_F(SoundPlayerTest, StoppedPlayerTakesNoRequests) {
    player.stop();
    EXPECT_EQ(fire(player, SOUND_EFFECT_IMPACT), -1);
    EXPECT_EQ(player.play(SOUND_EFFECT_IMPACT, 1.0f), -1);
    EXPECT_EQ(peak(render(4 * VOICE_BLOCK_SAMPLES)), 0.0f);
}

TEST_F(SoundPlayerTest, ARequestIsHeardOnlyThroughThePlayerItIsFiredAt) {
    // A second game's player (a best run's ghost's), never started: what its
    // game fires plays nowhere, and this player stays silent.
    SoundPlayer_c unstarted;
    unstarted.set_clock(fake_clock);
    EXPECT_EQ(fire(unstarted, SOUND_EFFECT_IMPACT), -1);
    EXPECT_EQ(peak(render(4 * VOICE_BLOCK_SAMPLES)), 0.0f);

    // Another started player's stop leaves this one playing.
    {
        OfflineAudioOutput_c other_output;
        SoundPlayer_c other;
        other.start(other_output);
        other.stop();
    }
    EXPECT_GE(fire(player, SOUND_EFFECT_IMPACT), 0);
    EXPECT_GT(peak(render(4 * VOICE_BLOCK_SAMPLES)), 0.0f);
}

TEST(SoundPlayerNoDevice, ClosedOutputStaysSilent) {
    // With a zero rate and no channels the player starts but grants no voice by either path.
    OfflineAudioOutput_c closed(AudioFormat{0, 0});
    SoundPlayer_c player;
    player.start(closed);
    EXPECT_EQ(player.play(SOUND_EFFECT_IMPACT, 1.0f), -1);
    EXPECT_EQ(fire(player, SOUND_EFFECT_IMPACT), -1);
    player.stop();
}

class SoundPlayerStereoTest : public SoundPlayerTest {
  protected:
    SoundPlayerStereoTest() : SoundPlayerTest(AudioFormat{44100, 2}) {}
};

TEST_F(SoundPlayerStereoTest, ResamplesToTheDeviceRateOnBothChannels) {
    ASSERT_GE(player.play(SOUND_EFFECT_SURVIVED, 1.0f), 0);
    std::vector<float> out = render(8 * VOICE_BLOCK_SAMPLES);
    std::vector<int16_t> voice = reference_blocks(1, 1.0f, 3);
    const float gain = SoundPlayer_c::OUTPUT_GAIN / 32768.0f;
    // Two device frames a voice sample: even frames land on the samples, odd
    // ones halfway between them.
    for (int k = 0; k + 1 < 2 * VOICE_BLOCK_SAMPLES; ++k) {
        // Voice sample k is heard at device frame 2 × (block + k): the one silent voice block
        // becomes two device blocks at twice the rate. Left sits at index 2 × frame, right just
        // after it.
        int frame = 2 * (VOICE_BLOCK_SAMPLES + k);
        ASSERT_FLOAT_EQ(out[2 * frame], voice[k] * gain) << k;
        ASSERT_FLOAT_EQ(out[2 * frame + 1], out[2 * frame]) << "right follows left";
        float between = 0.5f * (voice[k] + voice[k + 1]) * gain;
        ASSERT_NEAR(out[2 * (frame + 1)], between, 1e-6f) << k;
    }
}

TEST_F(SoundPlayerStereoTest, RequestsFromManyThreadsWhileTheMixerRuns) {
    // Worker tasks request impacts and hits while the audio thread mixes.
    std::atomic<bool> done{false};
    std::atomic<int> started{0};
    std::vector<std::thread> workers;
    // Four workers make 400 requests each, alternating impacts and hits and advancing the shared
    // clock 7 ms per request. Worker 0 also plays a survived effect directly every tenth request.
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 400; ++i) {
                fake_now.fetch_add(7, std::memory_order_relaxed);
                int voice = fire(player, i % 2 == 0 ? SOUND_EFFECT_IMPACT : SOUND_EFFECT_HIT);
                if (voice >= 0)
                    started.fetch_add(1, std::memory_order_relaxed);
                EXPECT_LT(voice, SoundPlayer_c::VOICE_COUNT);
                if (w == 0 && i % 10 == 0)
                    player.play(SOUND_EFFECT_SURVIVED, 1.0f);
            }
        });
    }
    // Renders 512-frame stereo blocks until the workers finish, checking that the mix stays within
    // -1 to 1 while voices start and end.
    std::thread mixer([&] {
        std::vector<float> block(2 * 512);
        while (!done.load()) {
            output.render(block.data(), 512);
            for (float s : block)
                ASSERT_LE(std::fabs(s), 1.0f);
        }
    });
    for (std::thread& t : workers)
        t.join();
    done = true;
    mixer.join();
    // How many requests pass depends on thread timing, so only some success is required.
    EXPECT_GT(started.load(), 0);
}

} // namespace
