// The General MIDI synthesiser made on a thread of its own: while its sound
// font loads, asking for it gives nothing at once (no frame waits), and once
// it is made the music starts at the next request.
#include "audio/music_player.h"
#include "audio/sound_setting.h"
#include "audio/stored_songs.h"
#include "platform/shared_synth.h"

#include "recording_synth.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Which thread read the last sound font, and how many were read: the
// synthesiser's own call is caught on its way to FluidSynth (below).
std::mutex font_load_lock;
int font_loads = 0;
std::thread::id font_load_thread;

int font_load_count() {
    std::lock_guard<std::mutex> hold(font_load_lock);
    return font_loads;
}

std::thread::id last_font_load_thread() {
    std::lock_guard<std::mutex> hold(font_load_lock);
    return font_load_thread;
}

} // namespace

// Stands in for FluidSynth's sound font loader in this test program (the
// program's own definition comes before the library's), notes the thread and
// hands the call on to the library.
extern "C" int fluid_synth_sfload(void* synth, const char* file, int reset_presets) {
    using Load = int (*)(void*, const char*, int);
    static const Load library = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "fluid_synth_sfload"));
    {
        std::lock_guard<std::mutex> hold(font_load_lock);
        ++font_loads;
        font_load_thread = std::this_thread::get_id();
    }
    return library != nullptr ? library(synth, file, reset_presets) : -1;
}

namespace {

// Makes recording synthesisers. On any thread but the test's own it holds
// until the test lets it finish, like a sound font that takes long to read;
// on the test's thread it never holds, so a wrong wait shows as a failure
// instead of a hang.
class GatedMaker {
  public:
    std::unique_ptr<MidiSynth_c> make(int) {
        std::unique_lock<std::mutex> hold(lock);
        ++made_count;
        if (std::this_thread::get_id() != test_thread)
            opened.wait(hold, [this] { return open; });
        ++finished_count;
        if (fail)
            return nullptr;
        return std::make_unique<RecordingSynth_c>();
    }
    void let_finish(bool failing = false) {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
        fail = failing;
        opened.notify_all();
    }
    int calls() {
        std::lock_guard<std::mutex> hold(lock);
        return made_count;
    }
    // Calls that have returned.
    int finished() {
        std::lock_guard<std::mutex> hold(lock);
        return finished_count;
    }
    SharedSynth_c::Maker maker() {
        return [this](int rate) { return make(rate); };
    }

  private:
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    bool fail = false;
    int made_count = 0;
    int finished_count = 0;
    std::thread::id test_thread = std::this_thread::get_id();
};

TEST(SharedSynth, WhileItIsMadeInTheBackgroundAskingGivesNothingAtOnce) {
    GatedMaker maker;
    SharedSynth_c shared(maker.maker());
    shared.make_in_background(44100);
    for (int update = 0; update < 3; ++update)
        EXPECT_EQ(shared.acquire(44100), nullptr) << "update " << update;
    maker.let_finish();
    shared.wait();
    MidiSynth_c* synth = shared.acquire(44100);
    EXPECT_NE(synth, nullptr) << "made: the next request has it";
    EXPECT_EQ(maker.calls(), 1) << "made once, on its own thread";
    shared.release(synth);
}

TEST(SharedSynth, AFailedBackgroundMakingIsNotTriedAgainOnTheMainThread) {
    GatedMaker maker;
    SharedSynth_c shared(maker.maker());
    shared.make_in_background(44100);
    maker.let_finish(true);
    shared.wait();
    EXPECT_EQ(shared.acquire(44100), nullptr);
    shared.make_in_background(44100);
    shared.wait();
    EXPECT_EQ(maker.calls(), 1) << "no sound font: it stays missing";
}

TEST(SharedSynth, OneHolderAtATimeAndKeptForTheNext) {
    GatedMaker maker;
    maker.let_finish();
    SharedSynth_c shared(maker.maker());
    MidiSynth_c* first = shared.acquire(44100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shared.acquire(44100), nullptr) << "held";
    shared.make_in_background(44100);
    shared.release(first);
    EXPECT_EQ(shared.acquire(44100), first);
    EXPECT_EQ(maker.calls(), 1);
    shared.release(first);
}

TEST(SharedSynth, GoingAwayWaitsForItsMakingThread) {
    GatedMaker maker;
    // The making is let finish only once the test has left the scope below,
    // or after a while: a going away that waits holds the test in the scope
    // until then; one that did not would leave it with the making unfinished.
    std::mutex lock;
    std::condition_variable changed;
    bool left = false;
    std::thread opener([&] {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, std::chrono::milliseconds(200), [&] { return left; });
        maker.let_finish();
    });
    {
        SharedSynth_c shared(maker.maker());
        shared.make_in_background(44100);
    }
    EXPECT_EQ(maker.finished(), 1) << "gone while its making thread still ran";
    {
        std::lock_guard<std::mutex> hold(lock);
        left = true;
    }
    changed.notify_all();
    opener.join();
}

TEST(SharedSynth, TheGamesMusicStartsOnceTheFontHasLoadedOnAThreadOfItsOwn) {
    if (find_sound_font().empty())
        GTEST_SKIP() << "no General MIDI sound font installed";
    set_sound_setting(SOUND_MUSIC_AND_EFFECTS);
    // A rate no other test uses, so the load below is the one that makes it.
    const int rate = 32000;
    const int loads_before = font_load_count();
    OfflineAudioOutput_c output(AudioFormat{rate, 2});
    load_general_midi_synth(rate);
    MusicPlayer_c player(songs, songs_count, output, nullptr);
    player.play(menu_song());
    wait_for_general_midi_synth();
    player.play(menu_song());
    EXPECT_TRUE(player.is_playing());
    EXPECT_STREQ(player.status_name(), "music-menu");
    EXPECT_EQ(font_load_count() - loads_before, 1) << "the font is read once";
    EXPECT_NE(last_font_load_thread(), std::this_thread::get_id())
        << "the font was read on the game's own thread";
}

} // namespace
