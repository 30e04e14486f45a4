"""Small music vocabulary for the composer: note names, durations, chords and
voice leading, and a compact melody notation.

Melody notation: tokens "PITCH:LEN" separated by spaces, bar lines "|" for
readability (checked against the bar length). PITCH is a note name with octave
("F#5", "Bb3") or "r" for a rest; LEN is w, h, q, e or s (whole to sixteenth),
optionally dotted ("q.").
"""

from midi_writer import TICKS_PER_QUARTER

Q = TICKS_PER_QUARTER
E = Q // 2
S = Q // 4
H = 2 * Q
W = 4 * Q
BAR = W

_LENGTHS = {"w": W, "h": H, "q": Q, "e": E, "s": S}
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' is 60 (middle C); sharps '#', flats 'b'."""
    letter = name[0].upper()
    rest = name[1:]
    value = _STEPS[letter]
    while rest and rest[0] in "#b":
        value += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


def length(text):
    dotted = text.endswith(".")
    base = _LENGTHS[text.rstrip(".")]
    return base + base // 2 if dotted else base


def melody(text, bar_length=BAR):
    """Parses the notation into [(offset, pitch or None, duration)], checking bars."""
    notes = []
    at = 0
    bar_start = 0
    for token in text.split():
        if token == "|":
            if at - bar_start != bar_length:
                raise ValueError("bar of %d ticks near %r" % (at - bar_start, notes[-3:]))
            bar_start = at
            continue
        name, _, size = token.partition(":")
        duration = length(size)
        notes.append((at, None if name == "r" else pitch(name), duration))
        at += duration
    if at - bar_start not in (0, bar_length):
        raise ValueError("last bar of %d ticks" % (at - bar_start))
    return notes


# Chord qualities as intervals above the root.
_QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7),
    "7sus4": (0, 5, 7, 10),
    "dim": (0, 3, 6),
    "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14),
    "5": (0, 7),
}


class Chord:
    def __init__(self, symbol):
        self.symbol = symbol
        root = symbol[0]
        rest = symbol[1:]
        if rest[:1] in ("#", "b"):
            root += rest[0]
            rest = rest[1:]
        self.root = pitch(root + "0") % 12
        self.intervals = _QUALITIES[rest]

    def pitch_classes(self):
        return [(self.root + i) % 12 for i in self.intervals]

    def root_in(self, low, high):
        """The chord's root in the range low ... high (inclusive), the lowest one."""
        for p in range(low, high + 1):
            if p % 12 == self.root:
                return p
        raise ValueError("no root in range")

    def tones_in(self, low, high):
        classes = set(self.pitch_classes())
        return [p for p in range(low, high + 1) if p % 12 in classes]

    def third(self):
        return (self.root + self.intervals[1]) % 12

    def fifth(self):
        return (self.root + 7) % 12


def nearest(candidates, target):
    return min(candidates, key=lambda p: (abs(p - target), p))


def voice_lead(previous, chord, low, high, voices):
    """Voices for `chord` in low ... high close to the `previous` voicing: each
    voice moves to the nearest chord tone, and every chord tone is covered when
    there are voices enough (the smoothest motion, as a choir would sing it)."""
    tones = chord.tones_in(low, high)
    if previous is None:
        centre = (low + high) // 2
        start = nearest(tones, centre - 4)
        previous = [start]
        while len(previous) < voices:
            above = [t for t in tones if t > previous[-1] and t % 12 != previous[-1] % 12]
            previous.append(above[0] if above else previous[-1] + 12)
    chosen = []
    for p in previous:
        options = [t for t in tones if t not in chosen]
        chosen.append(nearest(options, p))
    missing = [c for c in chord.pitch_classes()[:voices] if c not in {p % 12 for p in chosen}]
    for c in missing:
        # Move the voice whose class is doubled nearest to the missing tone.
        counts = {}
        for p in chosen:
            counts[p % 12] = counts.get(p % 12, 0) + 1
        doubled = [i for i, p in enumerate(chosen) if counts[p % 12] > 1]
        if not doubled:
            break
        options = [t for t in tones if t % 12 == c]
        best = min(doubled, key=lambda i: abs(nearest(options, chosen[i]) - chosen[i]))
        chosen[best] = nearest(options, chosen[best])
    return sorted(chosen)


def progression(text):
    """'Em C | G D' -> one chord per bar, or two per bar when a bar holds two."""
    bars = []
    for bar in text.split("|"):
        symbols = bar.split()
        if symbols:
            bars.append([Chord(s) for s in symbols])
    return bars
