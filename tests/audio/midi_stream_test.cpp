/*
 * Tests the MIDI stream, which plays queued blocks of timed events on an offline audio output
 * through a recording synthesiser. The fixture opens a stream before each test and collects every
 * report from its callback, along with how many frames the synth had rendered at that moment, so
 * event and report times can be checked to the frame at 44100 frames a second. Each test sets the
 * time division, queues a block, calls restart to start the paused stream, and renders; the
 * callback may queue the next block once one is done.
 */
#include "platform/midi_stream.h"

#include "recording_synth.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Report {
    MidiStreamMessage message;
    MidiStreamBlock* block;
    int64_t frame;
};

// Owns a stream on an offline output and a recording synthesiser, and keeps
// what the callback reported.
class MidiStreamTest : public ::testing::Test {
  protected:
    // Full volume on both channels, so rendered levels are not scaled. The volume is global, and
    // TearDown puts it back after the stream is gone.
    void SetUp() override {
        set_midi_volume(0xFFFFFFFF);
        stream = MidiStream_c::open(output, &synth, on_report, this);
        ASSERT_NE(stream, nullptr);
    }
    void TearDown() override {
        stream.reset();
        set_midi_volume(0xFFFFFFFF);
    }

    static void on_report(MidiStream_c* from, MidiStreamMessage message, MidiStreamBlock* block,
                          void* user) {
        auto* self = static_cast<MidiStreamTest*>(user);
        EXPECT_EQ(from, self->stream.get());
        self->reports.push_back({message, block, self->synth.frames});
        // Queues next_block once, on the first BlockDone after it was set, so a test can check
        // that a block queued from inside the callback continues the clock.
        if (message == MidiStreamMessage::BlockDone && self->next_block != nullptr) {
            MidiStreamBlock* next = self->next_block;
            self->next_block = nullptr;
            EXPECT_TRUE(from->queue(next));
        }
    }

    // Renders in uneven pieces, so that event times never line up with them.
    std::vector<float> render(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        int done = 0;
        while (done < frames) {
            // Piece boundaries miss the expected frames: 22050 = 22 × 997 + 116.
            int piece = std::min(frames - done, 997);
            output.render(out.data() + 2 * done, piece);
            done += piece;
        }
        return out;
    }

    // Each event is three words: the delta in ticks, a zero word, then the event word.
    static std::vector<uint32_t> events(std::initializer_list<std::pair<uint32_t, uint32_t>> list) {
        std::vector<uint32_t> out;
        for (auto [delta, word] : list)
            out.insert(out.end(), {delta, 0, word});
        return out;
    }

    MidiStreamBlock block_of(const std::vector<uint32_t>& words) {
        // The length is in bytes, four per word. The block points into words, so words must
        // outlive it.
        return MidiStreamBlock{words.data(), static_cast<uint32_t>(words.size() * 4)};
    }

    OfflineAudioOutput_c output{AudioFormat{44100, 2}};
    RecordingSynth_c synth;
    std::unique_ptr<MidiStream_c> stream;
    std::vector<Report> reports;
    MidiStreamBlock* next_block = nullptr;
};

// Packed short messages: status in the low byte, then key, then velocity 0x40. The note off has
// velocity 0.
constexpr uint32_t NOTE_ON = 0x403C90;
constexpr uint32_t NOTE_OFF = 0x003C80;

uint32_t tempo(uint32_t microseconds) {
    return midi_event_word(MEVT_TEMPO, microseconds);
}

struct TimingCase {
    const char* name;
    uint32_t division;
    uint32_t tempo; // 0: the default
    uint32_t tick;
    int64_t frame;
};

class MidiStreamTiming : public MidiStreamTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(MidiStreamTiming, EventSoundsOnItsSampleOfAudio) {
    const TimingCase& c = GetParam();
    std::vector<uint32_t> words;
    if (c.tempo != 0)
        words = events({{0, tempo(c.tempo)}, {c.tick, NOTE_ON}});
    else
        words = events({{c.tick, NOTE_ON}});
    MidiStreamBlock block = block_of(words);
    stream->set_time_division(c.division);
    ASSERT_TRUE(stream->queue(&block));
    stream->restart();
    render(static_cast<int>(c.frame) + 3000);
    ASSERT_EQ(synth.heard.size(), 1u);
    EXPECT_EQ(synth.heard[0].frame, c.frame);
    EXPECT_EQ(synth.heard[0].message, NOTE_ON);
}

// At 44100 frames a second and a default of 500000 µs a quarter, 1024 ticks at division 1024 is
// 0.5 s, or 22050 frames, and a tempo of 250000 halves that to 11025. 288 ticks at division 96 is
// 1.5 s, or 66150. 0xE728 is 25 frames of 40 ticks, which is 1000 ticks a second, so 500 ticks are
// 22050 frames.
INSTANTIATE_TEST_SUITE_P(
    Tempi, MidiStreamTiming,
    ::testing::Values(TimingCase{"quarter_at_default_tempo", 1024, 0, 1024, 22050},
                      TimingCase{"quarter_at_stated_tempo", 1024, 500000, 1024, 22050},
                      TimingCase{"twice_as_fast", 1024, 250000, 1024, 11025},
                      TimingCase{"eighth_at_one_second_quarters", 1024, 1000000, 512, 22050},
                      TimingCase{"coarse_division", 96, 0, 96 * 3, 66150},
                      TimingCase{"smpte_25_frames_40_ticks", 0xE728, 0, 500, 22050},
                      TimingCase{"first_event_at_once", 1024, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MidiStreamTest, TempoChangeRetimesWhatFollows) {
    std::vector<uint32_t> words = events({{1024, NOTE_ON}, // 0.5 s
                                          {0, tempo(250000)},
                                          {1024, NOTE_OFF},  // + 0.25 s
                                          {2048, NOTE_ON}}); // + 0.5 s
    MidiStreamBlock block = block_of(words);
    stream->set_time_division(1024);
    stream->queue(&block);
    stream->restart();
    render(60000);
    ASSERT_EQ(synth.heard.size(), 3u);
    // 22050 frames, then 11025 frames at the faster tempo to reach 33075, then 22050 more to reach
    // 55125.
    EXPECT_EQ(synth.heard[0].frame, 22050);
    EXPECT_EQ(synth.heard[1].frame, 33075);
    EXPECT_EQ(synth.heard[2].frame, 55125);
}

TEST_F(MidiStreamTest, ReportsTheMarkedEventThenTheBlock) {
    std::vector<uint32_t> words =
        events({{0, NOTE_ON}, {1024, NOTE_OFF | MEVT_F_CALLBACK}, {1024, NOTE_ON}});
    MidiStreamBlock block = block_of(words);
    stream->set_time_division(1024);
    stream->queue(&block);
    stream->restart();
    render(30000);
    // Only the flagged note off is reported in the first 30000 frames, at tick 1024, which is
    // frame 22050.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, MidiStreamMessage::PositionCallback);
    EXPECT_EQ(reports[0].block, &block);
    EXPECT_EQ(reports[0].frame, 22050);
    render(30000);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].message, MidiStreamMessage::BlockDone);
    EXPECT_EQ(reports[1].frame, 44100) << "done as soon as its last event has played";
}

TEST_F(MidiStreamTest, BlockQueuedFromTheCallbackContinuesTheClock) {
    std::vector<uint32_t> first = events({{1024, NOTE_ON}});
    std::vector<uint32_t> second = events({{1024, NOTE_OFF}, {1024, NOTE_ON}});
    MidiStreamBlock a = block_of(first);
    MidiStreamBlock b = block_of(second);
    next_block = &b;
    stream->set_time_division(1024);
    stream->queue(&a);
    // Refused while a is still queued; b is queued from the callback once a is done.
    EXPECT_FALSE(stream->queue(&b)) << "one block at a time";
    stream->restart();
    render(100000);
    ASSERT_EQ(synth.heard.size(), 3u);
    EXPECT_EQ(synth.heard[0].frame, 22050);
    // b's first delta counts from a's last event at 22050, so its notes land at 44100 and 66150.
    EXPECT_EQ(synth.heard[1].frame, 44100);
    EXPECT_EQ(synth.heard[2].frame, 66150);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].block, &a);
    EXPECT_EQ(reports[1].block, &b);
}

TEST_F(MidiStreamTest, PausedUntilRestartedAndSilentAfterStop) {
    std::vector<uint32_t> words = events({{0, NOTE_ON}, {1024, NOTE_OFF | MEVT_F_CALLBACK}});
    MidiStreamBlock block = block_of(words);
    stream->set_time_division(1024);
    stream->queue(&block);
    render(10000);
    EXPECT_TRUE(synth.heard.empty()) << "a stream opens paused";
    stream->restart();
    render(1000);
    ASSERT_EQ(synth.heard.size(), 1u);
    // The delta-0 note sounds at the first frame after restart; 10000 frames were already rendered
    // while the stream was paused.
    EXPECT_EQ(synth.heard[0].frame, 10000);
    stream->stop();
    EXPECT_EQ(synth.notes_on, 0);
    render(50000);
    EXPECT_EQ(synth.heard.size(), 1u);
    EXPECT_TRUE(reports.empty()) << "a stopped block is not reported";
    EXPECT_TRUE(stream->queue(&block)) << "the dropped block may be queued again";
}

TEST_F(MidiStreamTest, VolumeScalesEachChannel) {
    std::vector<uint32_t> words = events({{0, NOTE_ON}});
    MidiStreamBlock block = block_of(words);
    stream->queue(&block);
    stream->restart();
    // The low 16 bits scale the left channel and the high 16 bits the right: left gets 5119 of
    // 65535, right stays full.
    set_midi_volume(0xFFFF0000u | 5119u);
    std::vector<float> out = render(100);
    // Frame 50 is after the note on at frame 0, so the synth renders 0.5 on both sides before the
    // scaling.
    EXPECT_FLOAT_EQ(out[2 * 50], 0.5f * 5119.0f / 65535.0f);
    EXPECT_FLOAT_EQ(out[2 * 50 + 1], 0.5f);
}

TEST(MidiStreamOpen, NothingOpensWithoutAnOutput) {
    OfflineAudioOutput_c closed(AudioFormat{0, 0});
    RecordingSynth_c synth;
    auto ignore = [](MidiStream_c*, MidiStreamMessage, MidiStreamBlock*, void*) {};
    EXPECT_EQ(MidiStream_c::open(closed, &synth, ignore, nullptr), nullptr);
}

} // namespace
