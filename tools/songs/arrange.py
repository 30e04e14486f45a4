"""Arranging helpers shared by both songs: placing written melodies, and the
accompaniment figures (bass lines, strummed and picked chords, arpeggios,
pads) derived from a section's chord progression. Everything is deterministic:
the only "random" is a seeded generator for small velocity differences that
keep repeated notes from sounding mechanical.
"""

import random

from theory import BAR, E, H, Q, S, W, Chord, melody, nearest, voice_lead

_HUMAN = random.Random(1987)


def reseed(song):
    """Each song its own sequence, so that changing one leaves the other's bytes alone."""
    _HUMAN.seed(1987 + song)


def human(velocity, spread=6):
    return max(1, min(127, velocity + _HUMAN.randint(-spread, spread)))


class Section:
    def __init__(self, name, start, chords, **style):
        self.name = name
        self.start = start      # tick of its first bar
        self.chords = chords    # one list of Chord per bar
        self.style = style

    @property
    def bars(self):
        return len(self.chords)

    @property
    def end(self):
        return self.start + self.bars * BAR

    def chord_spans(self):
        """(tick, length, chord) for every chord, a bar shared evenly by its chords."""
        for bar, chords in enumerate(self.chords):
            share = BAR // len(chords)
            for i, chord in enumerate(chords):
                yield self.start + bar * BAR + i * share, share, chord

    def chord_at(self, tick):
        for start, size, chord in self.chord_spans():
            if start <= tick < start + size:
                return chord
        return self.chords[-1][-1]


def place_melody(track, start, text, velocity, gate=0.92, accents=True):
    """Writes a melody; notes on the beat a little louder, long notes slightly
    softer at their start so that they swell rather than bark."""
    for offset, p, duration in melody(text):
        if p is None:
            continue
        v = velocity
        if accents and offset % Q == 0:
            v += 6
        if duration >= H:
            v -= 4
        track.note(start + offset, p, int(duration * gate), human(v, 4))


def bass_eighths(track, section, low, high, velocity, approach=True):
    """Driving eighths on the root, the octave on the 'and' of beat 3, and a
    chromatic or scale step into the next chord's root on the last eighth."""
    spans = list(section.chord_spans())
    for i, (tick, size, chord) in enumerate(spans):
        root = chord.root_in(low, low + 11)
        nxt = spans[i + 1][2] if i + 1 < len(spans) else None
        steps = size // E
        for k in range(steps):
            p = root
            if steps == 8 and k == 5 and root + 12 <= high:
                p = root + 12
            if approach and nxt is not None and k == steps - 1 and nxt.root != chord.root:
                target = nxt.root_in(low, low + 11)
                p = target - 1 if target > root else target + 2
            accent = 10 if k % 2 == 0 else 0
            track.note(tick + k * E, p, int(E * 0.8), human(velocity + accent, 5))


def bass_half_time(track, section, low, velocity):
    """Root held for a dotted quarter, fifth, then root again: room to breathe."""
    for tick, size, chord in section.chord_spans():
        root = chord.root_in(low, low + 11)
        fifth = root + 7
        track.note(tick, root, int(Q * 1.4), human(velocity))
        track.note(tick + Q + E, fifth, int(E * 0.9), human(velocity - 10))
        if size >= BAR:
            track.note(tick + H, root, int(Q * 1.4), human(velocity - 4))
            track.note(tick + H + Q + E, root + 12 if root + 12 < 60 else fifth, int(E * 0.9),
                       human(velocity - 10))


def power_chord(chord, low):
    root = chord.root_in(low, low + 11)
    return [root, root + 7, root + 12]


def chug(track, section, low, velocity, pattern="X.xX.xX."):
    """Palm-muted eighths ('x'), ringing accents ('X'), rests ('.') of power chords."""
    for tick, size, chord in section.chord_spans():
        notes = power_chord(chord, low)
        steps = size // E
        for k in range(steps):
            mark = pattern[(k + (tick % BAR) // E) % len(pattern)]
            if mark == ".":
                continue
            ring = mark == "X"
            duration = int(E * (1.6 if ring else 0.45))
            if k == steps - 1:
                duration = min(duration, int(E * 0.9))
            for p in notes:
                track.note(tick + k * E, p, duration, human(velocity + (12 if ring else 0), 4))


def ring_chords(track, section, low, velocity):
    """One struck chord a chord span, let ring."""
    for tick, size, chord in section.chord_spans():
        for p in power_chord(chord, low):
            track.note(tick, p, int(size * 0.95), human(velocity))


def arpeggio(track, section, low, high, velocity, step=S, pattern=(0, 1, 2, 3, 2, 1, 2, 3)):
    """Broken chords: the pattern indexes the chord tones from the lowest up."""
    for tick, size, chord in section.chord_spans():
        tones = chord.tones_in(low, high)
        base = [t for t in tones if t >= chord.root_in(low, low + 11)]
        for k in range(size // step):
            index = pattern[k % len(pattern)]
            p = base[min(index, len(base) - 1)]
            accent = 8 if (k * step) % Q == 0 else 0
            track.note(tick + k * step, p, int(step * 0.85), human(velocity + accent, 4))


def pad(track, section, low, high, velocity, voices=4, previous=None, restrike=False):
    """Sustained chords, voice-led from one to the next; returns the last voicing."""
    for tick, size, chord in section.chord_spans():
        voicing = voice_lead(previous, chord, low, high, voices)
        if restrike or voicing != previous:
            for p in voicing:
                track.note(tick, p, size - 8, human(velocity, 3))
        else:
            for p in voicing:
                track.note(tick, p, size - 8, human(velocity - 6, 3))
        previous = voicing
    return previous


def stabs(track, section, low, high, velocity, rhythm=((0, E), (Q + E, E), (3 * Q, E))):
    """Short accented chords on the rhythm's (offset, length) pairs in every bar."""
    previous = None
    for bar in range(section.bars):
        tick = section.start + bar * BAR
        for offset, duration in rhythm:
            chord = section.chord_at(tick + offset)
            previous = voice_lead(previous, chord, low, high, 3)
            for p in previous:
                track.note(tick + offset, p, int(duration * 0.8), human(velocity, 4))


def guide_tones(track, section, low, high, velocity, start_pitch):
    """A slow counter-line on the chords' thirds and sevenths (or fifths),
    each moving to the nearest one: the inner voice a horn section would play."""
    p = start_pitch
    for tick, size, chord in section.chord_spans():
        classes = [chord.third()]
        if len(chord.intervals) > 3:
            classes.append((chord.root + chord.intervals[3]) % 12)
        else:
            classes.append(chord.fifth())
        first = nearest([t for t in range(low, high + 1) if t % 12 == classes[0]], p)
        second = nearest([t for t in range(low, high + 1) if t % 12 == classes[1]], first)
        if size >= BAR:
            track.note(tick, first, H - 32, human(velocity))
            track.note(tick + H, second, H - 32, human(velocity - 6))
            p = second
        else:
            track.note(tick, first, size - 32, human(velocity))
            p = first
    return p


__all__ = ["Section", "place_melody", "bass_eighths", "bass_half_time", "chug", "ring_chords",
           "arpeggio", "pad", "stabs", "guide_tones", "human", "reseed", "BAR", "E", "H", "Q", "S", "W",
           "Chord"]
