// Builds small Standard MIDI Files byte by byte for the reader's tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Writes most significant byte first, as MIDI chunk fields need: 6 becomes 00 00 00 06.
inline void append_u32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void append_u16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length field is always 6, covering the three 16-bit fields that follow, so a header is 14
// bytes.
inline Bytes smf_header(uint16_t format, uint16_t tracks, uint16_t division) {
    Bytes out = {'M', 'T', 'h', 'd'};
    append_u32(out, 6);
    append_u16(out, format);
    append_u16(out, tracks);
    append_u16(out, division);
    return out;
}

// The length written counts only the event bytes, not the 8 bytes of tag and length.
inline void append_track(Bytes& out, const Bytes& events) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    append_u32(out, static_cast<uint32_t>(events.size()));
    out.insert(out.end(), events.begin(), events.end());
}

inline Bytes smf(uint16_t division, std::initializer_list<Bytes> tracks) {
    Bytes out = smf_header(1, static_cast<uint16_t>(tracks.size()), division);
    for (const Bytes& t : tracks)
        append_track(out, t);
    return out;
}

// Seven bits per byte, highest group first: each higher group is put in front with 0x80 set. 1024
// gives 0x00, then 8 is prepended as 0x88, so {0x88, 0x00}. Zero gives {0x00}.
inline Bytes variable_length(uint32_t value) {
    Bytes out = {static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7)
        out.insert(out.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    return out;
}

// Track bytes from pieces: each piece is appended as it is.
inline Bytes track_bytes(std::initializer_list<Bytes> pieces) {
    Bytes out;
    for (const Bytes& p : pieces)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline const Bytes END_OF_TRACK = {0x00, 0xFF, 0x2F, 0x00};

// Only the low 24 bits are kept: 500000 (0x07A120) is written 07 A1 20.
inline Bytes tempo_event(uint32_t delta, uint32_t microseconds) {
    Bytes out = variable_length(delta);
    out.insert(out.end(),
               {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)});
    return out;
}
