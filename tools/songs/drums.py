"""Drum grooves written as step patterns: one line per instrument, sixteen
steps a bar, 'X' accented, 'x' played, 'o' a ghost note, '.' silent."""

from arrange import human
from theory import BAR, S

DRUM_CHANNEL = 9  # channel 10 as musicians count

KIT = {
    "kick": 36, "side": 37, "snare": 38, "clap": 39, "hat": 42, "pedal": 44,
    "open": 46, "tom_low": 45, "tom_mid": 47, "tom_hi": 50, "crash": 49, "ride": 51,
    "bell": 53, "tamb": 54, "shaker": 70, "cabasa": 69, "triangle": 81,
}

_LEVEL = {"X": 118, "x": 96, "o": 56}


def play_bar(track, tick, pattern, scale=1.0, steps=16):
    step = BAR // steps
    for name, line in pattern.items():
        line = line.replace(" ", "")
        if len(line) != steps:
            raise ValueError("%s: %d steps" % (name, len(line)))
        for k, mark in enumerate(line):
            if mark == ".":
                continue
            velocity = int(_LEVEL[mark] * scale)
            track.note(tick + k * step, KIT[name], S // 2, human(velocity, 5))


def play_bars(track, start, bars, pattern, scale=1.0, every=None):
    """The pattern on each bar; `every` maps a bar index to a replacement."""
    for bar in range(bars):
        chosen = (every or {}).get(bar, pattern)
        play_bar(track, start + bar * BAR, chosen, scale)
