#!/usr/bin/env python3
"""Writes the built-in levels 1 to 19 into data/levels/ (level 20, the long
fall, has its own script in tools/level20/). Every level is drawn here from
terrain helpers and a few hand-placed pieces, with a fixed random seed per
level, and checked before it is written. Run from anywhere:

    python3 tools/levels/make_levels.py

Python 3, standard library only; the output is the same on every run.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from level_kit import Grid, Rng, check, write_level  # noqa: E402
import levels_kill  # noqa: E402
import levels_chase  # noqa: E402
import levels_survive  # noqa: E402
import level_tutorial  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "levels")


def kill_header(target):
    return ["0:Kill %d guards and make your exit" % target, "K:%d" % target]


def survive_header(seconds):
    return [
        "0:Use slow-mo to survive for\\n%d seconds!" % seconds,
        "1:You can't kill anyone,\\njust try not to die...",
        "S:%d" % seconds,
    ]


def chase_header(seconds):
    return ["0:This is a chase!\\nReach the end in %d seconds" % seconds, "C:%d" % seconds]


# number: (kind, (A, D), (width, height), header, messages, kill target, builder)
LEVELS = {
    1: ("kill", (6, 3), (233, 11), level_tutorial.HEADER, 8, 2, level_tutorial.build),
    2: ("survive", (6, 3), (39, 13), survive_header(30), 2, 0, levels_survive.level02),
    3: ("chase", (6, 3), (233, 13), chase_header(60), 1, 0, levels_chase.level03),
    4: ("kill", (7, 5), (184, 12), kill_header(4), 1, 4, levels_kill.level04),
    5: ("survive", (7, 4), (39, 14), survive_header(30), 2, 0, levels_survive.level05),
    6: ("chase", (6, 3), (233, 13), chase_header(30), 1, 0, levels_chase.level06),
    7: ("kill", (7, 5), (184, 12), kill_header(6), 1, 6, levels_kill.level07),
    8: ("survive", (4, 2), (39, 14), survive_header(30), 2, 0, levels_survive.level08),
    9: ("chase", (6, 3), (343, 12), chase_header(10), 1, 0, levels_chase.level09),
    10: ("kill", (5, 3), (184, 29), kill_header(6), 1, 6, levels_kill.level10),
    11: ("survive", (6, 3), (39, 14), survive_header(60), 2, 0, levels_survive.level11),
    12: ("chase", (6, 3), (343, 13), chase_header(20), 1, 0, levels_chase.level12),
    13: ("kill", (5, 3), (184, 30), kill_header(15), 1, 15, levels_kill.level13),
    14: ("survive", (7, 4), (39, 16), survive_header(60), 2, 0, levels_survive.level14),
    15: ("chase", (6, 3), (343, 14), chase_header(40), 1, 0, levels_chase.level15),
    16: ("kill", (5, 3), (184, 30), kill_header(36), 1, 36, levels_kill.level16),
    17: ("survive", (7, 4), (39, 15), survive_header(60), 2, 0, levels_survive.level17),
    18: ("chase", (6, 3), (343, 13), chase_header(40), 1, 0, levels_chase.level18),
    19: ("kill", (5, 3), (184, 30), kill_header(37), 1, 37, levels_kill.level19),
}


def main(argv):
    wanted = [int(a) for a in argv[1:] if a != "--show"] or sorted(LEVELS)
    show = "--show" in argv
    for number in wanted:
        kind, room_size, (width, height), header, messages, target, build = LEVELS[number]
        grid = Grid(width, height)
        build(grid, Rng(number))
        check(grid, number, kind, target, messages)
        path = os.path.join(OUT, "level%02d.txt" % number)
        write_level(path, room_size, header, grid)
        if show:
            print("\n".join(grid.lines()))
        print("level %02d: %d guards, %d big, %d crates" % (
            number, grid.count("G"), grid.count("B"), grid.count("C")))


if __name__ == "__main__":
    main(sys.argv)
