#include "audio/midi_file.h"

#include <algorithm>
#include <iterator>

namespace {

uint32_t big_endian_32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint16_t big_endian_16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// A cursor over one chunk that refuses to move past its end.
struct TrackReader {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;

    bool byte(uint8_t* out) {
        if (at >= size)
            return false;
        *out = bytes[at++];
        return true;
    }

    bool peek(uint8_t* out) const {
        if (at >= size)
            return false;
        *out = bytes[at];
        return true;
    }

    // Seven bits a byte, high bit set while more follow; at most four bytes, as
    // the file format allows (larger values would not fit its 28 bits).
    bool variable_length(uint32_t* out) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = 0;
            if (!byte(&b))
                return false;
            value = value << 7 | (b & 0x7F);
            if ((b & 0x80) == 0) {
                *out = value;
                return true;
            }
        }
        return false;
    }
};

int data_bytes(uint8_t command) {
    switch (command) {
    case 0x8:
    case 0x9:
    case 0xA:
    case 0xB:
    case 0xE:
        return 2;
    default:
        return 1;
    }
}

} // namespace

MidiReadResult read_midi_file(const uint8_t* bytes, size_t size, MidiFile* file) {
    static const uint8_t MAGIC[4] = {'M', 'T', 'h', 'd'};
    if (size < 4 || !std::equal(MAGIC, MAGIC + 4, bytes))
        return MidiReadResult::NoHeader;
    if (size < 8 || big_endian_32(bytes + 4) != 6)
        return MidiReadResult::BadHeaderLength;
    if (size < 10)
        return MidiReadResult::BadFormat;
    uint16_t format = big_endian_16(bytes + 8);
    if (format != 0 && format != 1)
        return MidiReadResult::BadFormat;
    if (size < 12)
        return MidiReadResult::NoTrackCount;
    uint16_t track_count = big_endian_16(bytes + 10);
    if (size < 14)
        return MidiReadResult::NoDivision;
    uint16_t division = big_endian_16(bytes + 12);
    // No tick would ever come due at zero ticks per quarter note.
    if (division == 0)
        return MidiReadResult::BadDivision;

    MidiFile result;
    result.format = format;
    result.track_count = track_count;
    result.division = division;
    size_t offset = 14;
    for (int t = 0; t < track_count; ++t) {
        if (size - offset < 8)
            return MidiReadResult::TrackCutShort;
        uint32_t length = big_endian_32(bytes + offset + 4);
        // Compared as remaining bytes, so a huge length cannot wrap the sum.
        if (size - offset - 8 < length)
            return MidiReadResult::TrackCutShort;
        const uint8_t* chunk = bytes + offset + 8;
        result.tracks.emplace_back(chunk, chunk + length);
        offset += 8 + static_cast<size_t>(length);
    }
    *file = std::move(result);
    return MidiReadResult::Ok;
}

std::vector<MidiEvent> decode_midi_track(const uint8_t* bytes, size_t size) {
    std::vector<MidiEvent> events;
    TrackReader in{bytes, size};
    uint64_t tick = 0;
    uint8_t running_status = 0;
    for (;;) {
        uint32_t delta = 0;
        uint8_t b = 0;
        if (!in.variable_length(&delta) || !in.peek(&b))
            break;
        tick += delta;
        // Absolute ticks are 32-bit; a track that would pass them ends there.
        if (tick > UINT32_MAX)
            break;
        MidiEvent event;
        event.tick = static_cast<uint32_t>(tick);
        if (b >> 4 == 0xF) {
            in.byte(&b);
            uint8_t type = 0;
            if (b == 0xFF && !in.byte(&type))
                break;
            uint32_t length = 0;
            if (!in.variable_length(&length) || length > in.size - in.at)
                break;
            event.status = b;
            event.data1 = type;
            event.data.assign(in.bytes + in.at, in.bytes + in.at + length);
            in.at += length;
            events.push_back(std::move(event));
            if (b == 0xFF && type == 0x2F)
                break;
            continue;
        }
        uint8_t first = 0;
        if (b & 0x80) {
            running_status = b;
            in.byte(&b);
        }
        if (!in.byte(&first))
            break;
        uint8_t second = 0;
        if (data_bytes(running_status >> 4) == 2 && !in.byte(&second))
            break;
        event.status = running_status;
        event.data1 = first & 0x7F;
        event.data2 = second & 0x7F;
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<MidiEvent> merge_midi_tracks(std::vector<std::vector<MidiEvent>> tracks) {
    // Each track is already in tick order, so a stable sort of the tracks laid
    // end to end is the merge: equal ticks keep the lower track first.
    std::vector<MidiEvent> merged;
    size_t total = 0;
    for (const auto& track : tracks)
        total += track.size();
    merged.reserve(total);
    for (auto& track : tracks)
        std::move(track.begin(), track.end(), std::back_inserter(merged));
    std::stable_sort(merged.begin(), merged.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    return merged;
}
