// One song ready to stream: a Standard MIDI File turned, once at start-up,
// into the stream's three-word events (delta ticks, stream id 0, event word),
// handed to the stream in blocks of at most 3000 events.
//
// Threads: built on the main thread before any stream sees it. While it
// streams, the stream's callback (audio thread, output lock held) takes the
// next blocks and clears `playing`; the main thread only starts it again after
// the old stream is closed, and reads `playing`, which is atomic.
#pragma once

#include "platform/midi_stream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class Song_c {
  public:
    static constexpr uint32_t BLOCK_BYTES = 36000; // 3000 events

    // Main thread. False (and not loaded) when the file does not parse or has
    // nothing to play.
    bool load(const uint8_t* bytes, size_t size);

    // Audio thread or main thread (see above). Points `header` at the next
    // block and moves on; false at the end of the song.
    bool take_block();

    // The song's length in seconds at its own tempos.
    double length_seconds() const;

    bool loaded = false;
    // Set when the stream starts, cleared by the callback at the end. Relaxed:
    // a lone flag read for the menu's status; the song itself is published
    // through the music player's acquire/release on its stream song.
    std::atomic<bool> playing{false};
    MidiStreamBlock header;
    std::vector<uint32_t> events;
    uint32_t division = 0;
    uint32_t size = 0;     // bytes of events
    uint32_t position = 0; // bytes already handed to the stream
};
