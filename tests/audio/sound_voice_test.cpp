#include "audio/sound_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

SoundVoice started_voice(int effect, float pitch) {
    SoundVoice voice;
    voice.effect = effect;
    voice.pitch = pitch;
    voice.held = true;
    voice.active = true;
    voice.t = 0.0f;
    voice.envelope = 0.0f;
    return voice;
}

// The effect's formula written out independently, in double precision, with
// the voice's float clock and envelope steps.
std::vector<int> expected_attack(int effect, float pitch, int count) {
    const SoundEffect& e = SOUND_EFFECTS[effect];
    std::vector<int> out;
    float t = 0.0f;
    float envelope = 0.0f;
    for (int i = 0; i < count; ++i) {
        double p = static_cast<double>(pitch) * t;
        double s = 0.0;
        for (int k = 0; k < 4; ++k)
            s += e.amplitude[k] * std::sin(p * e.frequency[k]);
        s *= envelope;
        s *= std::exp(-6.0 * t / e.length);
        s = std::clamp(s, -1.0, 1.0);
        out.push_back(std::min(static_cast<int>(s * 32768.0), 32767));
        envelope = std::min(envelope + 0.001f, 1.0f);
        t += 0.00028495170f;
    }
    return out;
}

struct AttackCase {
    const char* name;
    int effect;
    float pitch;
};

class VoiceAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(VoiceAttack, FirstBlockFollowsTheFormulaUnderTheAttackRamp) {
    AttackCase c = GetParam();
    SoundVoice voice = started_voice(c.effect, c.pitch);
    int16_t block[VOICE_BLOCK_SAMPLES];
    ASSERT_TRUE(refill_voice(voice, block));
    std::vector<int> expected = expected_attack(c.effect, c.pitch, VOICE_BLOCK_SAMPLES);
    EXPECT_EQ(block[0], 0) << "the envelope starts at 0";
    for (int i = 0; i < VOICE_BLOCK_SAMPLES; ++i)
        ASSERT_NEAR(block[i], expected[i], 1) << "sample " << i;
    // A thousand steps of 0.001 make the 45 ms attack: full level after one
    // block, give or take the float sum, and exactly 1 from the next sample on.
    EXPECT_NEAR(voice.envelope, 1.0f, 1e-4f);
    EXPECT_TRUE(voice.busy);
    EXPECT_TRUE(voice.held);
    refill_voice(voice, block);
    EXPECT_EQ(voice.envelope, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Effects, VoiceAttack,
                         ::testing::Values(AttackCase{"impact", 0, 1.0f},
                                           AttackCase{"impact_high", 0, 1.1f},
                                           AttackCase{"survived", 1, 0.9f},
                                           AttackCase{"hit", 3, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class VoiceRelease : public ::testing::TestWithParam<int> {};

TEST_P(VoiceRelease, FadesToExactlyZeroThenOneSilentBlockThenStops) {
    int effect = GetParam();
    SoundVoice voice = started_voice(effect, 1.0f);
    // The sample at which the length has passed, by the voice's own float clock.
    float t = 0.0f;
    int release_start = 0;
    while (!(t > SOUND_EFFECTS[effect].length)) {
        t += SoundVoice::T_STEP;
        ++release_start;
    }
    std::vector<int16_t> all;
    int16_t block[VOICE_BLOCK_SAMPLES];
    int blocks = 0;
    while (voice.active) {
        ASSERT_TRUE(refill_voice(voice, block));
        all.insert(all.end(), block, block + VOICE_BLOCK_SAMPLES);
        ASSERT_LT(++blocks, 200);
    }
    EXPECT_TRUE(voice.busy) << "the block in which the sound ended still counts as busy";
    EXPECT_FALSE(voice.held);
    EXPECT_EQ(voice.envelope, 0.0f);
    EXPECT_EQ(voice.pitch, 1.0f);
    // The envelope falls 0.001 a sample from wherever it was: the voice falls
    // silent within 1000 samples (a little more for float rounding) of the release.
    int last_sound = static_cast<int>(all.size()) - 1;
    while (last_sound >= 0 && all[last_sound] == 0)
        --last_sound;
    EXPECT_GT(last_sound, release_start - 1);
    EXPECT_LE(last_sound, release_start + 1002);

    // One block of silence, still playing; the voice is free now.
    EXPECT_TRUE(refill_voice(voice, block));
    EXPECT_TRUE(std::all_of(block, block + VOICE_BLOCK_SAMPLES, [](int16_t s) { return s == 0; }));
    EXPECT_FALSE(voice.busy);
    // The next refill stops the playback.
    EXPECT_FALSE(refill_voice(voice, block));
    EXPECT_FALSE(voice.busy);
}

INSTANTIATE_TEST_SUITE_P(Effects, VoiceRelease, ::testing::Values(0, 1, 3, 4, 5));

TEST(VoiceClipping, ChaseLostAtFullEnvelopeStopsAtTheTopWithoutWrapping) {
    // Effect 2's sines add up to 1.03 about 9.7 ms in: above full scale when
    // the envelope is already full there (inside a normal attack it is not).
    SoundVoice voice = started_voice(SOUND_EFFECT_CHASE_LOST, 1.0f);
    voice.envelope = 1.0f;
    int16_t block[VOICE_BLOCK_SAMPLES];
    refill_voice(voice, block);
    int at_limit = 0;
    int biggest_jump = 0;
    for (int i = 0; i < VOICE_BLOCK_SAMPLES; ++i) {
        at_limit += block[i] == 32767 ? 1 : 0;
        if (i > 0)
            biggest_jump = std::max(biggest_jump, std::abs(block[i] - block[i - 1]));
    }
    EXPECT_GT(at_limit, 1) << "held at the limit for a run of samples";
    // Its sines lie between 20 and 120 Hz: a wrap-around would leap across the range.
    EXPECT_LT(biggest_jump, 2000);
}

TEST(VoiceClipping, SamplesAreLimitedTruncatedAndNeverWrap) {
    struct Case {
        float value;
        int16_t sample;
    };
    const Case cases[] = {
        {0.0f, 0},     {0.5f, 16384},  {-0.5f, -16384}, {0.99999f, 32767},
        {1.0f, 32767}, {1.4f, 32767},  {-1.0f, -32768}, {-1.4f, -32768},
        {0.00002f, 0}, {-0.00002f, 0}, {0.25f, 8192},   {-0.999999f, -32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voice_sample(c.value), c.sample) << c.value;
}

TEST(VoiceIdle, FreeVoiceGivesSilenceAndStops) {
    SoundVoice voice;
    int16_t block[VOICE_BLOCK_SAMPLES];
    std::fill(block, block + VOICE_BLOCK_SAMPLES, int16_t{7});
    EXPECT_FALSE(refill_voice(voice, block));
    EXPECT_TRUE(std::all_of(block, block + VOICE_BLOCK_SAMPLES, [](int16_t s) { return s == 0; }));
}

} // namespace
