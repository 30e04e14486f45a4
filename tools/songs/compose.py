#!/usr/bin/env python3
"""Writes the game's two songs, data/songs/game.mid and data/songs/menu.mid.

Deterministic: the same sources always give the same bytes. Run from
anywhere: python3 tools/songs/compose.py [output folder]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_song  # noqa: E402
import menu_song  # noqa: E402
from midi_writer import TICKS_PER_QUARTER, write_song  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "songs")
    os.makedirs(out, exist_ok=True)
    for name, module in (("game.mid", game_song), ("menu.mid", menu_song)):
        tracks, end = module.compose()
        size = write_song(os.path.join(out, name), tracks)
        seconds = end / TICKS_PER_QUARTER * 60.0 / module.BPM
        print("%s: %d tracks, %d bytes, %.1f s" % (name, len(tracks), size, seconds))


if __name__ == "__main__":
    main()
