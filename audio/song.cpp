/*
 * Turns a Standard MIDI File into one flat array of three-word stream events. The file is read,
 * its tracks decoded and merged by tick, and only channel messages and tempo changes are kept, and
 * the last event is flagged so the stream reports the end. take_block then hands the array out in
 * slices of at most BLOCK_BYTES, moving position on. length_seconds walks the same triples after
 * load has filled them.
 */
#include "audio/song.h"

#include "audio/midi_file.h"

#include <algorithm>

bool Song_c::load(const uint8_t* bytes, size_t byte_count) {
    // Cleared first, so a failed reload leaves the song marked not loaded.
    loaded = false;
    MidiFile file;
    if (read_midi_file(bytes, byte_count, &file) != MidiReadResult::Ok)
        return false;
    std::vector<std::vector<MidiEvent>> tracks;
    for (const auto& chunk : file.tracks)
        tracks.push_back(decode_midi_track(chunk.data(), chunk.size()));
    std::vector<MidiEvent> merged = merge_midi_tracks(std::move(tracks));

    std::vector<uint32_t> stream;
    uint32_t previous_tick = 0;
    for (const MidiEvent& e : merged) {
        uint32_t word = 0;
        if (e.status >= 0x80 && e.status <= 0xEF) {
            word = midi_event_word(MEVT_SHORTMSG, e.status | e.data1 << 8 | e.data2 << 16);
        } else if (e.status == 0xFF && e.data1 == 0x51 && e.data.size() >= 3) {
            // A tempo event shorter than its three bytes is dropped, not read beyond.
            word = midi_event_word(MEVT_TEMPO, e.data[0] << 16 | e.data[1] << 8 | e.data[2]);
        } else {
            continue;
        }
        // Deltas count from the last kept event, so a skipped event's time folds into the next
        // one: ticks 0, 96 (skipped), 192 give deltas 0 and 192.
        stream.push_back(e.tick - previous_tick);
        stream.push_back(0);
        stream.push_back(word);
        previous_tick = e.tick;
    }
    // Without an event nothing would ever report the end, and the song would
    // play silence for ever.
    if (stream.empty() || stream.size() * 4 > UINT32_MAX)
        return false;
    // The end-of-song callback comes from this flag on the final event word.
    stream.back() |= MEVT_F_CALLBACK;
    events = std::move(stream);
    division = file.division;
    size = static_cast<uint32_t>(events.size() * 4);
    position = 0;
    loaded = true;
    return true;
}

bool Song_c::take_block() {
    if (position >= size)
        return false;
    // For example, with size 40000 and position 36000, the last block is 4000 bytes.
    uint32_t n = std::min(size - position, BLOCK_BYTES);
    header.events = events.data() + position / 4;
    header.bytes = n;
    position += n;
    return true;
}

double Song_c::length_seconds() const {
    double seconds = 0.0;
    double tempo = 500000.0;
    // The bound skips a partial triple at the end.
    for (size_t i = 0; i + 2 < events.size(); i += 3) {
        if (division & 0x8000) {
            // SMPTE time: frames a second (negative) times ticks a frame, tempo aside.
            int frames = -static_cast<int8_t>(division >> 8);
            int ticks = static_cast<int>(division & 0xFF);
            if (frames > 0 && ticks > 0)
                seconds += events[i] / static_cast<double>(frames * ticks);
        } else {
            // The default tempo is 500000 microseconds per quarter note, so 480 ticks at division
            // 480 add 0.5 s.
            seconds += events[i] * tempo / (division * 1000000.0);
        }
        if (midi_event_type(events[i + 2]) == MEVT_TEMPO)
            tempo = events[i + 2] & 0xFFFFFF;
    }
    return seconds;
}
