/*
 * Tests both audio outputs with a source that adds a quarter to every sample and counts its calls.
 * The game's device output is opened on the dummy driver, must stay one object for the run, must
 * call an attached source and must stop calling it once detached. The offline output is rendered
 * by hand to show that sources are summed, that the sum is limited to full scale, and that its
 * source table holds MAX_SOURCES entries.
 */
#include "platform/audio_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The counter is atomic because the device output's callback may run on another thread than the
// test that reads it.
class CountingSource_c : public AudioSource_c {
  public:
    void mix_into(float* mix, int frames, const AudioFormat& format) override {
        for (int i = 0; i < frames * format.channels; ++i)
            mix[i] += 0.25f;
        calls.fetch_add(1);
    }
    std::atomic<int> calls{0};
};

TEST(DeviceOutput, OpensOnTheDummyDriverAndMixesItsSources) {
    // Never a real sound card in the tests.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioOutput_c& output = game_audio_output();
    ASSERT_TRUE(output.is_open());
    EXPECT_EQ(&output, &game_audio_output()) << "one device for the run";
    EXPECT_GT(output.format().rate, 0);
    EXPECT_EQ(output.format().channels, 2);

    CountingSource_c source;
    ASSERT_TRUE(output.attach(&source));
    // The dummy driver calls back at the pace of real playback; wait for one call
    // (the bound only keeps a broken driver from hanging the suite).
    for (int i = 0; i < 1000 && source.calls.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output.detach(&source);
    int after_detach = source.calls.load();
    EXPECT_GT(after_detach, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(source.calls.load(), after_detach) << "no call once detached";
}

TEST(OfflineOutput, SumsItsSourcesAndLimitsTheMix) {
    OfflineAudioOutput_c output(AudioFormat{22050, 1});
    CountingSource_c a, b, c, d, e;
    for (AudioSource_c* s : {&a, &b, &c, &d, &e})
        ASSERT_TRUE(output.attach(s));
    float out[4];
    output.render(out, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "five quarters limited to full scale";
    output.detach(&a);
    output.detach(&b);
    output.render(out, 4);
    // Three quarters remain after a and b are detached, which is under the limit, and a was mixed
    // only by the first render.
    EXPECT_FLOAT_EQ(out[3], 0.75f);
    EXPECT_EQ(a.calls.load(), 1);
}

TEST(OfflineOutput, SourceTableHasItsLimit) {
    OfflineAudioOutput_c output;
    CountingSource_c sources[AudioOutput_c::MAX_SOURCES + 1];
    for (int i = 0; i < AudioOutput_c::MAX_SOURCES; ++i)
        EXPECT_TRUE(output.attach(&sources[i]));
    // Returns true even with the table full, so attaching a source again does not need a free
    // slot.
    EXPECT_TRUE(output.attach(&sources[0])) << "attaching twice is harmless";
    EXPECT_FALSE(output.attach(&sources[AudioOutput_c::MAX_SOURCES]));
}

} // namespace
