/*
 * Loads small MIDI files built with smf_builder into Song_c and checks the stream it makes. Each
 * event becomes three 32-bit words (delta, id, packed word), and tracks are merged by tick. Tempo
 * and channel messages stay; other meta and system exclusive events drop out. The last event
 * carries the callback flag. Further tests cover files load refuses, how take_block hands the
 * stream out in slices, and the song length across tempo changes.
 */
#include "audio/song.h"

#include "smf_builder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The event kind sits in the packed word's top byte, above a 24-bit parameter such as a tempo or a
// short message.
constexpr uint32_t SHORT = MEVT_SHORTMSG << 24;
constexpr uint32_t TEMPO = MEVT_TEMPO << 24;

struct StreamEvent {
    uint32_t delta, id, word;
    bool operator==(const StreamEvent&) const = default;
};

std::vector<StreamEvent> stream_of(const Song_c& song) {
    std::vector<StreamEvent> out;
    // Groups the flat word array in threes. The i + 2 < size test stops before a trailing partial
    // group.
    for (size_t i = 0; i + 2 < song.events.size(); i += 3)
        out.push_back({song.events[i], song.events[i + 1], song.events[i + 2]});
    return out;
}

std::unique_ptr<Song_c> load(const Bytes& bytes) {
    auto song = std::make_unique<Song_c>();
    song->load(bytes.data(), bytes.size());
    return song;
}

TEST(SongStream, TempoShortMessagesAndTheCallbackOnTheLastEvent) {
    Bytes conductor = track_bytes({
        {0x00, 0xFF, 0x03, 0x01, 'x'}, // track name: dropped
        tempo_event(0, 500000),
        tempo_event(2048, 0x0A1B2C),
        END_OF_TRACK,
    });
    Bytes melody = track_bytes({
        {0x00, 0xC0, 0x49},             // program change, one data byte
        {0x88, 0x00, 0x90, 0x3C, 0x64}, // delta 1024
        {0x00, 0xF0, 0x01, 0xF7},       // system exclusive: dropped
        {0x88, 0x00, 0x3C, 0x00},       // running status, at 2048
        END_OF_TRACK,
    });
    Bytes file = smf(1024, {conductor, melody});
    Song_c song;
    ASSERT_TRUE(song.load(file.data(), file.size()));
    EXPECT_TRUE(song.loaded);
    EXPECT_EQ(song.division, 1024u);
    // Short messages pack status, first data byte and second data byte from the low byte up: 90 3C
    // 64 becomes 0x643C90. The last note off reuses status 0x90 by running status, giving
    // 0x003C90. Deltas are ticks since the previous merged event, so the tempo gets 2048 - 1024.
    std::vector<StreamEvent> want = {
        {0, 0, TEMPO | 500000},
        {0, 0, SHORT | 0x49C0},
        {1024, 0, SHORT | 0x643C90},
        {1024, 0, TEMPO | 0x0A1B2C}, // the lower track first at tick 2048
        {0, 0, (SHORT | 0x003C90) | MEVT_F_CALLBACK},
    };
    EXPECT_EQ(stream_of(song), want);
    // Twelve bytes per event: three 32-bit words.
    EXPECT_EQ(song.size, 5u * 12u);
    EXPECT_EQ(song.position, 0u);
    EXPECT_FALSE(song.playing);
}

TEST(SongStream, TempoEventShorterThanThreeBytesIsDropped) {
    Bytes track =
        track_bytes({{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}, {0x00, 0x90, 0x3C, 0x40}, END_OF_TRACK});
    std::vector<StreamEvent> want = {{0, 0, (SHORT | 0x403C90) | MEVT_F_CALLBACK}};
    EXPECT_EQ(stream_of(*load(smf(96, {track}))), want);
}

TEST(SongStream, DeltasAcrossMergedTracks) {
    // Track a sounds at 0x10 and 0x30, track b at 0x18. Merged, the deltas are 0x10, 0x18 - 0x10
    // and 0x30 - 0x18.
    Bytes a = track_bytes({{0x10, 0x90, 0x3C, 0x40}, {0x20, 0x80, 0x3C, 0x00}, END_OF_TRACK});
    Bytes b = track_bytes({{0x18, 0x91, 0x40, 0x40}, END_OF_TRACK});
    std::vector<StreamEvent> stream = stream_of(*load(smf(96, {a, b})));
    ASSERT_EQ(stream.size(), 3u);
    EXPECT_EQ(stream[0].delta, 0x10u) << "the first delta is its tick";
    EXPECT_EQ(stream[1].delta, 0x08u);
    EXPECT_EQ(stream[2].delta, 0x18u);
}

struct NothingCase {
    const char* name;
    Bytes file;
};

class SongRefused : public ::testing::TestWithParam<NothingCase> {};

TEST_P(SongRefused, DoesNotLoad) {
    Song_c song;
    const Bytes& bytes = GetParam().file;
    EXPECT_FALSE(song.load(bytes.data(), bytes.size()));
    EXPECT_FALSE(song.loaded);
}

// Refused: a wrong chunk tag, a track holding only its end, a track with just an empty text meta
// event, and a header naming no tracks.
INSTANTIATE_TEST_SUITE_P(
    Files, SongRefused,
    ::testing::Values(NothingCase{"not_a_midi_file", {'R', 'I', 'F', 'F'}},
                      NothingCase{"only_end_of_track", smf(96, {END_OF_TRACK})},
                      NothingCase{"only_meta",
                                  smf(96, {track_bytes({{0x00, 0xFF, 0x01, 0x00}, END_OF_TRACK})})},
                      NothingCase{"no_tracks", smf_header(1, 0, 96)}),
    [](const auto& info) { return std::string(info.param.name); });

// A song of `events` notes, one tick apart.
Bytes many_notes(int events) {
    Bytes track;
    // Each event is one tick after the one before, alternating note on and note off for the same
    // key.
    for (int i = 0; i < events; ++i) {
        bool on = i % 2 == 0;
        track.insert(track.end(), {0x01, static_cast<uint8_t>(on ? 0x90 : 0x80), 0x3C,
                                   static_cast<uint8_t>(on ? 0x40 : 0x00)});
    }
    track.insert(track.end(), END_OF_TRACK.begin(), END_OF_TRACK.end());
    return smf(96, {track});
}

struct BlockCase {
    int events;
    std::vector<uint32_t> blocks;
};

class SongBlocks : public ::testing::TestWithParam<BlockCase> {};

// Each block must start where the previous one ended, with at most 3000 events of 12 bytes. So
// 7000 events give 36000, 36000 and 12000 bytes. Once all is handed out, position equals size and
// take_block keeps refusing.
TEST_P(SongBlocks, AtMost3000EventsABlockInOrder) {
    const BlockCase& c = GetParam();
    std::unique_ptr<Song_c> loaded = load(many_notes(c.events));
    Song_c& song = *loaded;
    ASSERT_TRUE(song.loaded);
    std::vector<uint32_t> sizes;
    const uint32_t* expected_start = song.events.data();
    while (song.take_block()) {
        EXPECT_EQ(song.header.events, expected_start);
        // header.bytes counts bytes, while the pointer steps in 32-bit words.
        expected_start += song.header.bytes / 4;
        sizes.push_back(song.header.bytes);
    }
    EXPECT_EQ(sizes, c.blocks);
    EXPECT_EQ(song.position, song.size);
    EXPECT_FALSE(song.take_block());
}

INSTANTIATE_TEST_SUITE_P(Songs, SongBlocks,
                         ::testing::Values(BlockCase{1, {12}}, BlockCase{3000, {36000}},
                                           BlockCase{3001, {36000, 12}},
                                           BlockCase{7000, {36000, 36000, 12000}}));

TEST(SongLength, FollowsTheTempoChanges) {
    Bytes conductor = track_bytes({tempo_event(1024, 250000), END_OF_TRACK});
    Bytes notes = track_bytes(
        {{0x00, 0x90, 0x3C, 0x40}, {0x90, 0x00, 0x80, 0x3C, 0x00}, END_OF_TRACK}); // off at 2048
    std::unique_ptr<Song_c> song = load(smf(1024, {conductor, notes}));
    // 1024 ticks at the default 0.5 s a quarter, then 1024 at 0.25 s.
    EXPECT_DOUBLE_EQ(song->length_seconds(), 0.75);
}

} // namespace
