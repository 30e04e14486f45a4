"""Writes Standard MIDI Files (format 1) from lists of timed events.

A Track collects notes, controllers and meta events at absolute ticks; the
writer sorts them (note-offs before note-ons at the same tick, so a repeated
note is released before it is struck again), turns them into delta times and
writes the chunks with running status, as most sequencers do.
"""

import struct

TICKS_PER_QUARTER = 1024

# Order of events that share a tick: meta first, then releases, then set-up
# (programs, controllers), then new notes.
_META, _NOTE_OFF, _CONTROL, _NOTE_ON = 0, 1, 2, 3


def variable_length(value):
    """Seven bits a byte, most significant first, high bit set while more follow."""
    if value < 0 or value > 0x0FFFFFFF:
        raise ValueError("delta time out of range: %d" % value)
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel=None):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, sequence, bytes)
        self._sequence = 0
        self.meta(0, 0x03, name.encode("ascii"))

    def _add(self, tick, order, data):
        if tick < 0:
            raise ValueError("negative tick in %s" % self.name)
        self.events.append((int(tick), order, self._sequence, bytes(data)))
        self._sequence += 1

    def meta(self, tick, kind, payload):
        self._add(tick, _META, bytes([0xFF, kind]) + variable_length(len(payload)) + payload)

    def tempo(self, tick, bpm):
        microseconds = int(round(60000000 / bpm))
        self.meta(tick, 0x51, microseconds.to_bytes(3, "big"))

    def time_signature(self, tick, numerator, denominator_power):
        self.meta(tick, 0x58, bytes([numerator, denominator_power, 24, 8]))

    def key_signature(self, tick, sharps, minor):
        self.meta(tick, 0x59, bytes([sharps & 0xFF, 1 if minor else 0]))

    def marker(self, tick, text):
        self.meta(tick, 0x06, text.encode("ascii"))

    def program(self, tick, program):
        self._add(tick, _CONTROL, [0xC0 | self.channel, program])

    def control(self, tick, number, value):
        self._add(tick, _CONTROL, [0xB0 | self.channel, number, value])

    def note(self, tick, pitch, duration, velocity):
        if not 0 <= pitch <= 127:
            raise ValueError("pitch out of range in %s: %d" % (self.name, pitch))
        velocity = max(1, min(127, int(velocity)))
        duration = max(1, int(duration))
        self._add(tick, _NOTE_ON, [0x90 | self.channel, pitch, velocity])
        # A note-on of velocity 0 ends the note: it keeps the running status.
        self._add(tick + duration, _NOTE_OFF, [0x90 | self.channel, pitch, 0])

    def end_tick(self):
        return max((e[0] for e in self.events), default=0)

    def chunk(self):
        events = sorted(self.events, key=lambda e: (e[0], e[1], e[2]))
        out = bytearray()
        now = 0
        running = None
        for tick, _order, _seq, data in events:
            out += variable_length(tick - now)
            now = tick
            status = data[0]
            if status < 0xF0 and status == running:
                out += data[1:]
            else:
                out += data
                running = status if status < 0xF0 else None
        out += variable_length(0) + bytes([0xFF, 0x2F, 0x00])
        return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def write_song(path, tracks):
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_QUARTER)
    data = header + b"".join(t.chunk() for t in tracks)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)
