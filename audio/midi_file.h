// Reading Standard MIDI Files: the header and track chunks, each track's
// events (delta times, running status, meta and system-exclusive events), and
// the merge of all tracks into one list ordered by time. Every read is bounded
// by the data's length; a file that lies about a size fails or ends its track
// there, never reads beyond. Any thread; no shared state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct MidiFile {
    uint16_t format = 0;
    uint16_t track_count = 0;
    uint16_t division = 0; // ticks per quarter note
    std::vector<std::vector<uint8_t>> tracks;
};

struct MidiEvent {
    uint32_t tick = 0;  // absolute, from the start of the song
    uint8_t status = 0; // channel status, or 0xFF meta, 0xF0 / 0xF7 system exclusive
    uint8_t data1 = 0;  // for meta events their type, 0 for system exclusive
    uint8_t data2 = 0;
    std::vector<uint8_t> data; // meta and system-exclusive bytes
};

enum class MidiReadResult {
    Ok,
    NoHeader,        // shorter than 4 bytes or not "MThd"
    BadHeaderLength, // the header length is not 6
    BadFormat,       // neither format 0 nor 1
    NoTrackCount,
    NoDivision,
    BadDivision,   // 0 ticks per quarter note
    TrackCutShort, // a chunk header or its data runs past the end
};

// Splits the file into its header fields and track chunks (the chunk type is
// not examined). Checks come in the order of the header's fields.
MidiReadResult read_midi_file(const uint8_t* bytes, size_t size, MidiFile* file);

// One track's events in order. Stops at the end-of-track event, at the end of
// the chunk, or at an event cut short by it (that event is dropped).
std::vector<MidiEvent> decode_midi_track(const uint8_t* bytes, size_t size);

// All tracks in one list by tick; on equal ticks the lower track first, each
// track keeping its own order.
std::vector<MidiEvent> merge_midi_tracks(std::vector<std::vector<MidiEvent>> tracks);
