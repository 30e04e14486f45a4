"""The game song: E minor, 138 beats a minute, a driving rock piece.

Form (48 bars, about 83 s): intro (4) - theme A (8) - chorus B (8) - theme A
varied (8) - bridge in half time (8) - chorus B (8) - outro (4), which leads
back to the intro when the game starts the song again.

The theme's motif is a repeated-note pickup that leaps to the minor third and
falls back (E E B E | G F# E); it is restated on the relative major (bar 3,
from D), varied with sixteenth turns in A2 and brought back in the outro. The
chorus lifts to C - D - Bm - Em with one figure (fifth, third, fifth, root)
climbed in sequence over the first three chords, then peaks at D6; the
bridge drops to half time on Am - Em - Am - B with a low, sighing line before
a rising B arpeggio throws the song into the last chorus.
"""

import drums
from arrange import (BAR, Q, Section, arpeggio, bass_eighths, bass_half_time, chug,
                     guide_tones, pad, place_melody, reseed, ring_chords, stabs)
from midi_writer import Track
from theory import progression

BPM = 138

THEME_A = """
E5:e E5:e B4:e E5:e G5:q F#5:e E5:e | E5:q. D5:e C5:q B4:q |
D5:e D5:e B4:e D5:e G5:q A5:e B5:e | A5:q. G5:e F#5:h |
E5:e E5:e B4:e E5:e G5:q F#5:e E5:e | G5:q. A5:e G5:e E5:e C5:q |
C6:q B5:e A5:e E5:q A5:q | F#5:e G5:e F#5:e D#5:e B4:h |
"""

THEME_A2 = """
E5:e E5:s F#5:s G5:e E5:e B5:q A5:e G5:e | G5:q. F#5:e E5:q D5:e E5:e |
D5:e D5:s E5:s G5:e D5:e B5:q C6:e D6:e | A5:q. B5:e A5:e F#5:e D5:q |
E5:e E5:s F#5:s G5:e E5:e B5:q A5:e G5:e | C6:q. B5:e G5:e E5:e G5:q |
A5:e B5:e C6:e E6:e D6:q C6:q | B5:q. A5:e F#5:q D#5:q |
"""

CHORUS = """
G5:q. E5:e G5:q C6:q | A5:q. F#5:e A5:q D6:q |
F#5:q. D5:e F#5:q B5:q | G5:h F#5:e E5:e D5:e E5:e |
G5:q. E5:e G5:q C6:q | D6:q. C6:e B5:q A5:q |
B5:q. A5:e G5:e F#5:e D#5:q | F#5:h r:e B4:e D#5:e F#5:e |
"""

CHORUS_END = """
G5:q. E5:e G5:q C6:q | A5:q. F#5:e A5:q D6:q |
F#5:q. D5:e F#5:q B5:q | G5:h F#5:e E5:e D5:e E5:e |
G5:q. E5:e G5:q C6:q | D6:q. C6:e B5:q A5:q |
B5:q. A5:e G5:e F#5:e D#5:q | F#5:h. r:q |
"""

BRIDGE = """
A4:q. C5:e E5:h | G5:q. F#5:e E5:h |
A5:q. G5:e E5:q C5:q | D#5:h B4:h |
A4:q. C5:e E5:q A5:q | B5:q. A5:e G5:h |
E5:e G5:e C6:e B5:e A5:q G5:q | B4:e D#5:e F#5:e A5:e B5:h |
"""

OUTRO = """
E5:e E5:e B4:e E5:e G5:q F#5:e E5:e | E5:q. D5:e C5:q B4:q |
D5:e D5:e A4:e D5:e F#5:q E5:e D5:e | D#5:h B4:h |
"""

# The brass answers the bridge's sighs an octave below, in the gaps.
BRIDGE_BRASS = """
r:h C5:q B4:q | r:h G4:q A4:q | r:h. G4:q | F#4:h r:h |
r:h C5:q E5:q | r:h E5:q D5:q | C5:h E5:h | D#5:h F#5:h |
"""

GROOVE = {
    "kick":  "x.....x.x.x.....",
    "snare": "....X.......X...",
    "hat":   "x.x.x.x.x.x.x...",
    "open":  "..............x.",
}
CHORUS_GROOVE = {
    "kick":  "X...x...X...x...",
    "snare": "....X.......X..o",
    "open":  "..x...x...x...x.",
    "hat":   "x...x...x...x...",
}
HALF_TIME = {
    "kick":  "x.........x.....",
    "snare": "........X.......",
    "ride":  "x.x.x.x.x.x.x.x.",
    "pedal": "....x.......x...",
}
FILL = {
    "kick":   "x.....x.x.......",
    "snare":  "....X...xxoo....",
    "hat":    "x.x.x.x.........",
    "tom_hi": "............xx..",
    "tom_mid": "..............x.",
    "tom_low": "...............x",
}
CRASH_GROOVE = dict(GROOVE, crash="X...............", hat="..x.x.x.x.x.x...")
CRASH_CHORUS = dict(CHORUS_GROOVE, crash="X...............", hat="....x...x...x...")
INTRO_BUILD = [
    {"kick": "x.......x.......", "hat": "x.x.x.x.x.x.x.x."},
    {"kick": "x.......x.x.....", "hat": "x.x.x.x.x.x.x.x."},
    {"kick": "x.....x.x.x.....", "hat": "x.x.x.x.x.x.x.x.", "snare": "....x.......x..."},
    {"kick": "x...x...x...x...", "snare": "ooooxxxxxxxxXXXX", "crash": "................"},
]
ENDING = {
    "kick":  "X.....x.x.x.....",
    "snare": "....X.......X.oo",
    "hat":   "x.x.x.x.x.x.....",
    "tom_hi": "............xx..",
    "tom_low": "..............xx",
}


def sections():
    layout = [
        ("intro", "Em | C | D | B"),
        ("theme", "Em | C | G | D | Em | C | Am | B"),
        ("chorus", "C | D | Bm | Em | C | D | B | B7"),
        ("theme2", "Em | C | G | D | Em | C | Am | B"),
        ("bridge", "Am | Em | Am | B | Am | Em | C | B"),
        ("chorus2", "C | D | Bm | Em | C | D | B | B7"),
        ("outro", "Em | C | D | B"),
    ]
    out = {}
    tick = 0
    for name, chords in layout:
        out[name] = Section(name, tick, progression(chords))
        tick = out[name].end
    return out


def compose():
    reseed(1)
    parts = sections()
    end = parts["outro"].end

    conductor = Track("Fezzle Rush")
    conductor.tempo(0, BPM)
    conductor.time_signature(0, 4, 2)
    conductor.key_signature(0, 1, True)
    for name, section in parts.items():
        conductor.marker(section.start, name)
    # The song's last event falls on the final bar line, so that the restart
    # comes in time.
    conductor.tempo(end, BPM)

    def instrument(name, channel, program, volume, pan, reverb=40, chorus=0):
        track = Track(name, channel)
        track.program(0, program)
        track.control(0, 7, volume)
        track.control(0, 10, pan)
        track.control(0, 91, reverb)
        track.control(0, 93, chorus)
        return track

    lead = instrument("Lead", 0, 81, 96, 64, reverb=50, chorus=20)
    guitar = instrument("Rhythm guitar", 1, 30, 78, 34, reverb=30)
    bass = instrument("Bass", 2, 34, 108, 64, reverb=10)
    arp = instrument("Arpeggio", 3, 80, 58, 96, reverb=50, chorus=30)
    strings = instrument("Strings", 4, 48, 76, 84, reverb=70)
    brass = instrument("Brass", 5, 62, 74, 46, reverb=50)
    kit = Track("Drums", drums.DRUM_CHANNEL)
    kit.control(0, 7, 112)
    kit.control(0, 10, 64)
    kit.control(0, 91, 30)

    # Lead melody.
    place_melody(lead, parts["theme"].start, THEME_A, 96)
    place_melody(lead, parts["chorus"].start, CHORUS, 100)
    place_melody(lead, parts["theme2"].start, THEME_A2, 98)
    place_melody(lead, parts["bridge"].start, BRIDGE, 88)
    place_melody(lead, parts["chorus2"].start, CHORUS_END, 104)
    place_melody(lead, parts["outro"].start, OUTRO, 92)

    # Rhythm guitar: chugging in the themes, bigger and straighter in the
    # choruses, let ring in the bridge.
    chug(guitar, parts["intro"], 40, 70, pattern="x.x.x.x.")
    chug(guitar, parts["theme"], 40, 76)
    chug(guitar, parts["chorus"], 40, 80, pattern="XxxXxxXx")
    chug(guitar, parts["theme2"], 40, 78)
    ring_chords(guitar, parts["bridge"], 45, 74)
    chug(guitar, parts["chorus2"], 40, 84, pattern="XxxXxxXx")
    chug(guitar, parts["outro"], 40, 78)

    # Bass.
    for name in ("intro", "theme", "chorus", "theme2", "chorus2", "outro"):
        bass_eighths(bass, parts[name], 28, 52, 88)
    bass_half_time(bass, parts["bridge"], 33, 90)

    # Arpeggio synth: sixteenths through the themes and choruses, eighths in the bridge.
    arpeggio(arp, parts["intro"], 52, 84, 62)
    arpeggio(arp, parts["theme"], 52, 84, 56, pattern=(0, 1, 2, 1))
    arpeggio(arp, parts["chorus"], 55, 88, 64)
    arpeggio(arp, parts["theme2"], 52, 84, 60)
    arpeggio(arp, parts["bridge"], 57, 84, 54, step=Q // 2, pattern=(0, 2, 1, 3))
    arpeggio(arp, parts["chorus2"], 55, 88, 68)
    arpeggio(arp, parts["outro"], 52, 84, 60, pattern=(0, 1, 2, 1))

    # Strings: held harmony under the choruses, the second theme and the bridge.
    voicing = pad(strings, parts["chorus"], 55, 79, 70)
    voicing = pad(strings, parts["theme2"], 55, 79, 60, previous=voicing)
    voicing = pad(strings, parts["bridge"], 52, 76, 74, previous=voicing)
    pad(strings, parts["chorus2"], 55, 79, 76, previous=voicing)

    # Brass: stabs that push the choruses, a guide-tone line in theme 2, and
    # answers in the bridge.
    stabs(brass, parts["chorus"], 58, 74, 88)
    guide_tones(brass, parts["theme2"], 55, 72, 70, 64)
    place_melody(brass, parts["bridge"].start, BRIDGE_BRASS, 76)
    stabs(brass, parts["chorus2"], 58, 74, 94)
    stabs(brass, parts["outro"], 58, 74, 84, rhythm=((0, Q),))

    # Drums.
    intro = parts["intro"]
    for bar, pattern in enumerate(INTRO_BUILD):
        drums.play_bar(kit, intro.start + bar * BAR, pattern, scale=0.8 + 0.05 * bar)
    for name in ("theme", "theme2"):
        s = parts[name]
        drums.play_bars(kit, s.start, s.bars, GROOVE, every={0: CRASH_GROOVE, 7: FILL})
    for name in ("chorus", "chorus2"):
        s = parts[name]
        drums.play_bars(kit, s.start, s.bars, CHORUS_GROOVE,
                        every={0: CRASH_CHORUS, 4: CRASH_CHORUS, 7: FILL})
    s = parts["bridge"]
    drums.play_bars(kit, s.start, s.bars, HALF_TIME,
                    every={0: dict(HALF_TIME, crash="X..............."), 7: FILL})
    s = parts["outro"]
    drums.play_bars(kit, s.start, s.bars, GROOVE, every={0: CRASH_GROOVE, 3: ENDING})

    tracks = [conductor, lead, guitar, bass, arp, strings, brass, kit]
    for track in tracks:
        assert track.end_tick() <= end, track.name
    return tracks, end
