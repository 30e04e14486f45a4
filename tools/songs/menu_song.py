"""The menu song: D major, 84 beats a minute, calm and warm.

Form (32 bars, about 91 s): intro (4) - theme A (8) - theme B (8) - theme A
varied (8) - outro (4) that turns on A7 back into the intro.

The flute's theme is built from a falling figure, F#-E-D-A, answered by a
rising one (B-C#-D-F#); the second half climbs through F#m7 and Em7 to the
dominant. B opens out on Gmaj7 and holds long notes while the clarinet
answers; the return of A ornaments the figure with sixteenth turns and lifts
its peaks an octave. Under it: a harp arpeggio, a picked nylon guitar, held
strings and a warm pad, a walking acoustic bass and brushed drums.
"""

import drums
from arrange import (BAR, E, H, Q, Section, arpeggio, guide_tones, human, pad, place_melody,
                     reseed)
from midi_writer import Track
from theory import progression

BPM = 84

THEME_A = """
F#5:q. E5:e D5:q A4:q | B4:q. C#5:e D5:q F#5:q |
G5:q. F#5:e E5:e D5:e B4:q | C#5:h. r:e A4:e |
A5:q. F#5:e E5:q C#5:q | D5:q. C#5:e B4:q D5:q |
G5:q. F#5:e E5:e G5:e B5:q | A5:h G5:e E5:e C#5:q |
"""

THEME_B = """
B5:h. A5:e G5:e | A5:q. G5:e F#5:e E5:q. |
F#5:h. E5:e C#5:e | D5:w |
E5:q. F#5:e G5:q B5:q | A5:q. F#5:e C#6:q A5:q |
B5:q. A5:e G5:q D5:q | E5:h D5:e C#5:e B4:e C#5:e |
"""

THEME_A2 = """
F#5:q. E5:s F#5:s E5:e D5:e A5:q | B5:q. A5:e F#5:q D5:q |
G5:q. F#5:e E5:e F#5:e G5:e B5:e | A5:h. E5:e C#5:e |
C#6:q. B5:e A5:q F#5:q | D5:q. E5:e F#5:q B5:q |
B5:q. A5:e G5:e F#5:e E5:q | E5:h C#5:q A4:q |
"""

OUTRO = """
B4:q. D5:e F#5:h | G5:q. F#5:e E5:h | D5:w | C#5:h. r:q |
"""

INTRO_CLARINET = """
r:w | r:w | A4:q. B4:e C#5:q E5:q | D5:h. r:q |
"""

# The clarinet's answer while the flute holds its long D.
B_ANSWER = """
F#4:e A4:e B4:e D5:e C#5:q B4:q |
"""

BRUSHES = {
    "kick":   "x.........x.....",
    "side":   "....x.......x...",
    "hat":    "x.o.x.o.x.o.x.o.",
}
BRUSHES_RIDE = {
    "kick":   "x.........x.....",
    "side":   "....x.......x...",
    "ride":   "x..ox..ox..ox..o",
    "shaker": "oxoxoxoxoxoxoxox",
}
SOFT_TURN = {
    "kick":    "x.........x.....",
    "side":    "....x.......x...",
    "hat":     "x.o.x.o.x.o.....",
    "tom_mid": "............o.o.",
    "tom_low": ".............o.o",
}
INTRO_TIME = {"shaker": "o.o.o.o.o.o.o.o.", "triangle": "x..............."}
LAST_BAR = {"kick": "x...............", "ride": "x.......x.......", "triangle": "x..............."}


def sections():
    layout = [
        ("intro", "Dmaj7 | Gmaj7 | Dmaj7 | A7sus4"),
        ("theme", "D | Bm7 | Gmaj7 | A | F#m7 | Bm7 | Em7 | A7"),
        ("theme_b", "Gmaj7 | A | F#m7 | Bm7 | Em7 | F#m7 | G | A7sus4 A7"),
        ("theme2", "D | Bm7 | Gmaj7 | A | F#m7 | Bm7 | Em7 | A7"),
        ("outro", "Gmaj7 | Em7 | A7sus4 | A7"),
    ]
    out = {}
    tick = 0
    for name, chords in layout:
        out[name] = Section(name, tick, progression(chords))
        tick = out[name].end
    return out


def walking_bass(track, section, low, velocity):
    """Root on one, fifth on three, and a step into the next chord on four."""
    spans = list(section.chord_spans())
    for i, (tick, size, chord) in enumerate(spans):
        root = chord.root_in(low, low + 11)
        track.note(tick, root, int(Q * 1.8), human(velocity))
        if size < BAR:
            continue
        fifth = root + 7 if root + 7 <= low + 14 else root - 5
        track.note(tick + H, fifth, int(Q * 0.9), human(velocity - 8))
        nxt = spans[i + 1][2] if i + 1 < len(spans) else None
        if nxt is None:
            track.note(tick + H + Q, root, int(Q * 0.9), human(velocity - 10))
        else:
            target = nxt.root_in(low, low + 11)
            step = target - 2 if target - 2 >= low else target + 2
            track.note(tick + H + Q, step, int(Q * 0.9), human(velocity - 10))


def picked_guitar(track, section, low, high, velocity):
    """Fingerpicking: bass on one and three, the upper strings between."""
    order = (0, 2, 3, 1, 2, 3, 1, 2)
    for tick, size, chord in section.chord_spans():
        tones = [t for t in chord.tones_in(low, high) if t >= chord.root_in(low, low + 11)]
        for k in range(size // E):
            index = order[k % len(order)]
            p = tones[min(index, len(tones) - 1)]
            # Each note rings into the next, but not past its chord.
            ring = min(int(E * 1.8), size - k * E - 16)
            track.note(tick + k * E, p, ring, human(velocity + (6 if k % 4 == 0 else 0), 4))


def compose():
    reseed(2)
    parts = sections()
    end = parts["outro"].end

    conductor = Track("Fezzle Dawn")
    conductor.tempo(0, BPM)
    conductor.time_signature(0, 4, 2)
    conductor.key_signature(0, 2, False)
    for name, section in parts.items():
        conductor.marker(section.start, name)
    # The song's last event falls on the final bar line, so that the restart
    # comes in time.
    conductor.tempo(end, BPM)

    def instrument(name, channel, program, volume, pan, reverb=60, chorus=10):
        track = Track(name, channel)
        track.program(0, program)
        track.control(0, 7, volume)
        track.control(0, 10, pan)
        track.control(0, 91, reverb)
        track.control(0, 93, chorus)
        return track

    flute = instrument("Flute", 0, 73, 116, 70, reverb=70)
    clarinet = instrument("Clarinet", 1, 71, 100, 44, reverb=60)
    harp = instrument("Harp", 2, 46, 98, 92, reverb=70)
    guitar = instrument("Nylon guitar", 3, 24, 102, 30, reverb=50)
    strings = instrument("Strings", 4, 48, 88, 80, reverb=80)
    warm = instrument("Warm pad", 5, 89, 80, 56, reverb=80, chorus=40)
    bass = instrument("Acoustic bass", 6, 32, 116, 60, reverb=30)
    kit = Track("Brushes", drums.DRUM_CHANNEL)
    kit.control(0, 7, 96)
    kit.control(0, 10, 64)
    kit.control(0, 91, 50)

    # Melody and its answers.
    place_melody(flute, parts["theme"].start, THEME_A, 84, gate=0.96)
    place_melody(flute, parts["theme_b"].start, THEME_B, 88, gate=0.96)
    place_melody(flute, parts["theme2"].start, THEME_A2, 90, gate=0.96)
    place_melody(flute, parts["outro"].start, OUTRO, 80, gate=0.98)
    place_melody(clarinet, parts["intro"].start, INTRO_CLARINET, 74, gate=0.96)
    guide_tones(clarinet, parts["theme"], 55, 69, 58, 62)
    b = parts["theme_b"]
    # Counter-line through B, stepping aside for the written answer in bar 4.
    line = Section("theme_b_counter", b.start, b.chords[:3])
    p = guide_tones(clarinet, line, 57, 72, 66, 66)
    place_melody(clarinet, b.start + 3 * BAR, B_ANSWER, 72)
    rest = Section("theme_b_rest", b.start + 4 * BAR, b.chords[4:])
    guide_tones(clarinet, rest, 57, 72, 66, p)
    guide_tones(clarinet, parts["theme2"], 57, 72, 64, 66)

    # Harp: rising eighths, two octaves, in the intro, B and the outro.
    rising = (0, 1, 2, 3, 4, 5, 4, 3)
    arpeggio(harp, parts["intro"], 50, 86, 70, step=E, pattern=rising)
    arpeggio(harp, parts["theme_b"], 50, 86, 62, step=E, pattern=rising)
    arpeggio(harp, parts["outro"], 50, 86, 64, step=E, pattern=rising)

    # Guitar picks through both themes.
    picked_guitar(guitar, parts["theme"], 45, 71, 64)
    picked_guitar(guitar, parts["theme2"], 45, 71, 66)
    picked_guitar(guitar, parts["outro"], 45, 71, 58)

    # Strings from A on; the warm pad carries the intro and B.
    voicing = pad(strings, parts["theme"], 57, 76, 56)
    voicing = pad(strings, parts["theme_b"], 57, 79, 64, previous=voicing)
    voicing = pad(strings, parts["theme2"], 57, 76, 60, previous=voicing)
    pad(strings, parts["outro"], 57, 76, 54, previous=voicing)
    voicing = pad(warm, parts["intro"], 50, 69, 62, voices=3)
    pad(warm, parts["theme_b"], 50, 69, 54, voices=3, previous=voicing)
    pad(warm, parts["outro"], 50, 69, 58, voices=3)

    # Bass enters with the theme.
    for name in ("theme", "theme_b", "theme2", "outro"):
        walking_bass(bass, parts[name], 38, 86)
    intro = parts["intro"]
    for tick, size, chord in intro.chord_spans():
        bass.note(tick, chord.root_in(38, 49), size - 64, human(70))

    # Brushes.
    drums.play_bars(kit, intro.start, intro.bars, INTRO_TIME, scale=0.8)
    s = parts["theme"]
    drums.play_bars(kit, s.start, s.bars, BRUSHES, scale=0.7, every={7: SOFT_TURN})
    s = parts["theme_b"]
    drums.play_bars(kit, s.start, s.bars, BRUSHES_RIDE, scale=0.72, every={7: SOFT_TURN})
    s = parts["theme2"]
    drums.play_bars(kit, s.start, s.bars, BRUSHES, scale=0.74, every={7: SOFT_TURN})
    s = parts["outro"]
    drums.play_bars(kit, s.start, s.bars, BRUSHES_RIDE, scale=0.6, every={3: LAST_BAR})

    tracks = [conductor, flute, clarinet, harp, guitar, strings, warm, bass, kit]
    for track in tracks:
        assert track.end_tick() <= end, track.name
    return tracks, end
