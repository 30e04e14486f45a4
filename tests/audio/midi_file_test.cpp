/*
 * Tests the Standard MIDI File reader, the track decoder and the track merger on byte strings
 * built with the smf_builder helpers. read_midi_file is given truncated and malformed files and
 * must return the result that names the first field that does not fit. decode_midi_track is
 * checked for running status, delta times, meta and system exclusive data, and for stopping at the
 * first event that does not fit in the chunk. merge_midi_tracks must order events by tick and, on
 * equal ticks, by track.
 */
#include "audio/midi_file.h"

#include "smf_builder.h"

#include <gtest/gtest.h>

namespace {

// Truncates a copy to its first size bytes, as if the file ended at that offset.
Bytes cut(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

// A note on at delta 0, its note off 16 ticks later, then the end of track.
Bytes one_note_track() {
    return track_bytes({{0x00, 0x90, 0x3C, 0x40}, {0x10, 0x80, 0x3C, 0x00}, END_OF_TRACK});
}

struct ReadCase {
    const char* name;
    Bytes bytes;
    MidiReadResult expected;
};

// Offsets follow the file header layout: magic at 0 to 3, header length at 4 to 7, format at 8 and
// 9, track count at 10 and 11, division at 12 and 13, and the first chunk's type from 14. So
// cut(good, 9) stops inside the format, and 14 + 5 stops inside the chunk's length.
std::vector<ReadCase> read_cases() {
    Bytes good = smf(96, {one_note_track()});
    Bytes long_header = good;
    // Low byte of the header length: 6 becomes 7.
    long_header[7] = 7;
    Bytes format_two = good;
    format_two[9] = 2;
    Bytes no_division = smf_header(1, 1, 0);
    append_track(no_division, one_note_track());
    // A chunk header that promises 100 data bytes, followed by only four.
    Bytes lying_length = smf_header(1, 1, 96);
    append_u32(lying_length, 0x4D54726B);
    append_u32(lying_length, 100);
    lying_length.insert(lying_length.end(), {0x00, 0xFF, 0x2F, 0x00});
    // A length near four gigabytes with nothing after it must be reported as cut short.
    Bytes huge_length = smf_header(1, 1, 96);
    append_u32(huge_length, 0x4D54726B);
    append_u32(huge_length, 0xFFFFFFFF);
    Bytes missing_track = smf_header(1, 2, 96);
    append_track(missing_track, one_note_track());
    Bytes other_chunk_type = good;
    // Changes the first byte of the chunk type; the reader still returns Ok, so it does not check
    // the type.
    other_chunk_type[14] = 'X';
    return {
        {"empty", {}, MidiReadResult::NoHeader},
        {"three_bytes", {'M', 'T', 'h'}, MidiReadResult::NoHeader},
        {"wrong_magic", {'R', 'I', 'F', 'F', 0, 0, 0, 6}, MidiReadResult::NoHeader},
        {"cut_in_header_length", cut(good, 7), MidiReadResult::BadHeaderLength},
        {"header_length_seven", long_header, MidiReadResult::BadHeaderLength},
        {"cut_in_format", cut(good, 9), MidiReadResult::BadFormat},
        {"format_two", format_two, MidiReadResult::BadFormat},
        {"cut_in_track_count", cut(good, 11), MidiReadResult::NoTrackCount},
        {"cut_in_division", cut(good, 13), MidiReadResult::NoDivision},
        {"zero_division", no_division, MidiReadResult::BadDivision},
        {"cut_in_chunk_header", cut(good, 14 + 5), MidiReadResult::TrackCutShort},
        {"chunk_longer_than_file", lying_length, MidiReadResult::TrackCutShort},
        {"chunk_length_near_four_gigabytes", huge_length, MidiReadResult::TrackCutShort},
        {"cut_in_chunk_data", cut(good, good.size() - 1), MidiReadResult::TrackCutShort},
        {"fewer_tracks_than_promised", missing_track, MidiReadResult::TrackCutShort},
        {"one_track", good, MidiReadResult::Ok},
        {"chunk_type_not_examined", other_chunk_type, MidiReadResult::Ok},
        {"no_tracks", smf_header(0, 0, 96), MidiReadResult::Ok},
    };
}

class MidiFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MidiFileRead, ChecksEveryFieldAgainstTheLength) {
    const ReadCase& c = GetParam();
    MidiFile file;
    // A copy on the heap of exactly the size, so a read past it is caught by
    // the address sanitizer build.
    std::vector<uint8_t> exact(c.bytes);
    EXPECT_EQ(read_midi_file(exact.data(), exact.size(), &file), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileRead, ::testing::ValuesIn(read_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFileRead, HeaderFieldsAndTrackData) {
    Bytes track = one_note_track();
    Bytes file_bytes = smf(1024, {track, track});
    MidiFile file;
    ASSERT_EQ(read_midi_file(file_bytes.data(), file_bytes.size(), &file), MidiReadResult::Ok);
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.track_count, 2);
    EXPECT_EQ(file.division, 1024);
    ASSERT_EQ(file.tracks.size(), 2u);
    EXPECT_EQ(file.tracks[1], track);
}

TEST(MidiTrackDecode, RunningStatusCarriesTheLastCommand) {
    Bytes track = track_bytes({
        {0x00, 0x91, 0x3C, 0x40}, // note on, channel 2
        {0x10, 0x3E, 0x41},       // running status: another note on
        {0x10, 0xC1, 0x05},       // program change: one data byte
        {0x00, 0x06},             // running status program change
        {0x20, 0xE1, 0x00, 0x40}, // pitch bend: two data bytes
        END_OF_TRACK,
    });
    std::vector<MidiEvent> events = decode_midi_track(track.data(), track.size());
    ASSERT_EQ(events.size(), 6u);
    struct Want {
        uint32_t tick;
        uint8_t status, data1, data2;
    };
    // Ticks add up the deltas 0, 16, 16, 0, 32 and 0. A program change takes one data byte, so
    // data2 stays 0, and the end of track comes out as status 0xFF with its type 0x2F in data1.
    const Want want[] = {{0, 0x91, 0x3C, 0x40}, {16, 0x91, 0x3E, 0x41}, {32, 0xC1, 0x05, 0},
                         {32, 0xC1, 0x06, 0},   {64, 0xE1, 0x00, 0x40}, {64, 0xFF, 0x2F, 0}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events[i].tick, want[i].tick) << i;
        EXPECT_EQ(events[i].status, want[i].status) << i;
        EXPECT_EQ(events[i].data1, want[i].data1) << i;
        EXPECT_EQ(events[i].data2, want[i].data2) << i;
    }
}

TEST(MidiTrackDecode, MetaAndSystemExclusiveKeepTheirData) {
    Bytes track = track_bytes({
        {0x00, 0xFF, 0x03, 0x02, 'h', 'i'},
        {0x81, 0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7}, // delta 128 in two bytes
        {0x00, 0x3C}, // a data byte before any status: kept as status 0, one byte
        END_OF_TRACK,
    });
    std::vector<MidiEvent> events = decode_midi_track(track.data(), track.size());
    ASSERT_EQ(events.size(), 4u);
    // A meta event keeps its type in data1 and its payload, without the length byte, in data.
    EXPECT_EQ(events[0].status, 0xFF);
    EXPECT_EQ(events[0].data1, 0x03);
    EXPECT_EQ(events[0].data, (Bytes{'h', 'i'}));
    EXPECT_EQ(events[1].tick, 128u);
    EXPECT_EQ(events[1].status, 0xF0);
    EXPECT_EQ(events[1].data1, 0);
    // System exclusive leaves data1 at 0 and keeps everything after the length byte in data,
    // including the closing 0xF7.
    EXPECT_EQ(events[1].data, (Bytes{0x7E, 0x7F, 0xF7}));
    EXPECT_EQ(events[2].status, 0);
}

struct CutCase {
    const char* name;
    Bytes track;
    size_t events;
};

class MidiTrackEnd : public ::testing::TestWithParam<CutCase> {};

TEST_P(MidiTrackEnd, StopsAtTheChunkWithoutReadingBeyond) {
    const CutCase& c = GetParam();
    std::vector<uint8_t> exact(c.track);
    std::vector<MidiEvent> events = decode_midi_track(exact.data(), exact.size());
    EXPECT_EQ(events.size(), c.events);
}

const Bytes NOTE = {0x00, 0x90, 0x3C, 0x40};

// An end of track is itself an event, so two are decoded before it stops. A delta of five bytes, a
// meta length of 16 with one byte left, or a cut event each stop decoding after the last complete
// event.
INSTANTIATE_TEST_SUITE_P(
    Tracks, MidiTrackEnd,
    ::testing::Values(
        CutCase{"no_end_of_track", track_bytes({NOTE, NOTE, NOTE}), 3},
        CutCase{"end_of_track_ends_early", track_bytes({NOTE, END_OF_TRACK, NOTE}), 2},
        CutCase{"note_missing_velocity", track_bytes({NOTE, {0x00, 0x90, 0x3C}}), 1},
        CutCase{"running_status_cut", track_bytes({NOTE, {0x00, 0x3C}}), 1},
        CutCase{"delta_cut", track_bytes({NOTE, {0x81}}), 1},
        CutCase{"delta_of_five_bytes", track_bytes({NOTE, {0x81, 0x81, 0x81, 0x81, 0x01, 0x90}}),
                1},
        CutCase{"meta_longer_than_chunk", track_bytes({NOTE, {0x00, 0xFF, 0x01, 0x10, 'a'}}), 1},
        CutCase{"meta_type_cut", track_bytes({NOTE, {0x00, 0xFF}}), 1}, CutCase{"empty", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidiMerge, EarlierTicksFirstAndLowerTrackFirstOnEqualTicks) {
    auto event = [](uint32_t tick, uint8_t data1) {
        MidiEvent e;
        e.tick = tick;
        e.status = 0x90;
        e.data1 = data1;
        return e;
    };
    std::vector<std::vector<MidiEvent>> tracks = {
        {event(0, 1), event(10, 2), event(10, 3)},
        {event(0, 4), event(5, 5), event(10, 6)},
        {event(10, 7)},
    };
    std::vector<MidiEvent> merged = merge_midi_tracks(tracks);
    std::vector<int> order;
    for (const MidiEvent& e : merged)
        order.push_back(e.data1);
    // Tick 0 gives 1 then 4 in track order, tick 5 gives 5, and tick 10 gives 2 and 3 from track 0
    // before 6 and then 7.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 5, 2, 3, 6, 7}));
}

} // namespace
