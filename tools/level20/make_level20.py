#!/usr/bin/env python3
"""Writes data/levels/level20.txt, "Long fall of death": a narrow shaft 2,653
rooms deep that the hero, limp from the start, tumbles down to the bottom.

The shaft is 28 cells wide at 4 x 2 cells per room (7 rooms across, 5306 grid
rows). It wanders left and right a column at a time, narrows and widens, and
carries ledges, plants, mounds, crates and a few limp guards that fall along.
Every open stretch overlaps the one below by at least three cells, so the
bodies always find their way down. The output is the same on every run
(a fixed seed and our own generator, nothing from the random module).

Python 3, standard library only:  python3 tools/level20/make_level20.py
"""

import os

WIDTH = 28
ROWS = 5306
ROOM_SIZE = (4, 2)
HEADER = ["0:Non interactive fall of death", "D:"]
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "levels",
                   "level20.txt")
SOLID = set("X'-.TA")


class Rng:
    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n

    def chance(self, percent):
        return self.below(100) < percent


def top(rows):
    """The start: the hero over the open mouth of the shaft, two guards on
    ledges beside him, the sign above. Nothing holds the limp hero up."""
    art = [
        "X                          X",
        "X        0                 X",
        "X         G   H   B        X",
        "XXXXXXXXXX.       .XXXXXXXXX",
        "XXXXXXXXXX         XXXXXXXXX",
        "XXXXXXXXXX         XXXXXXXXX",
    ]
    for y, line in enumerate(art):
        rows[y] = list(line)
    return 10, 19  # the open span of the last row drawn


def bottom(rows):
    """The end of the fall: a wide cave floored with plants and mounds."""
    art = [
        "XXXXXX                XXXXXX",
        "XXXX                    XXXX",
        "XX                        XX",
        "X                          X",
        "X                          X",
        "X    C                  C  X",
        "X  A     A      A    A     X",
        "XXTXXXTXXXXTXXXXXXTXXXXTXXXX",
        "XXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    ]
    first = ROWS - len(art)
    for y, line in enumerate(art):
        rows[first + y] = list(line)
    return first


def shaft(rows, rng, first, last, span):
    """Rows first..last-1: the shaft, one open span per row. It steers toward
    a centre and a width that change now and then, a cell at a time, and
    always keeps three open cells in common with the row above."""
    left, right = span
    centre, width = (left + right) // 2, right - left
    next_turn = first
    for y in range(first, last):
        if y >= next_turn:
            next_turn = y + 2 + rng.below(6)
            if rng.chance(10):
                centre = 5 + rng.below(18)
            if rng.chance(12):
                width = 4 + rng.below(5)
            new_left, new_right = left, right
            if right - left < width:
                if (left + right) // 2 > centre:
                    new_left -= 1
                else:
                    new_right += 1
            elif right - left > width:
                if (left + right) // 2 > centre:
                    new_right -= 1
                else:
                    new_left += 1
            elif (left + right) // 2 > centre:
                new_left, new_right = left - 1, right - 1
            elif (left + right) // 2 < centre:
                new_left, new_right = left + 1, right + 1
            if new_left >= 2 and new_right <= WIDTH - 2 and \
                    min(right, new_right) - max(left, new_left) >= 3:
                left, right = new_left, new_right
        row = ["X"] * WIDTH
        for x in range(left, right):
            row[x] = " "
        rows[y] = row
    return left, right


def open_span(row):
    opens = [x for x, c in enumerate(row) if c == " "]
    return (opens[0], opens[-1] + 1) if opens else (0, 0)


def chambers(rows, rng, first, last):
    """Every so often the shaft opens into a wider chamber: its floor on
    either side of the way down makes ledges with plants, mounds, crates and
    a guard or two lying in wait."""
    y = first + 40 + rng.below(80)
    while y < last - 20:
        height = 4 + rng.below(5)
        left, right = open_span(rows[y])
        lo = max(1, left - 3 - rng.below(4))
        hi = min(WIDTH - 1, right + 3 + rng.below(4))
        for cy in range(y, y + height):
            for x in range(lo, hi):
                rows[cy][x] = " "
        floor = rows[y + height]
        ledges = [x for x in range(lo, hi) if floor[x] == "X"]
        for x in ledges:
            roll = rng.below(100)
            if roll < 20:
                floor[x] = "T"
            elif roll < 30:
                rows[y + height - 1][x] = "A"
            elif roll < 38:
                rows[y + height - 1][x] = "C"
            elif roll < 44:
                rows[y + height - 1][x] = "G" if rng.chance(75) else "B"
        roof = rows[y - 1]
        for x in range(lo, hi):
            if roof[x] == "X" and rng.chance(25):
                rows[y][x] = "'"
        y += height + 60 + rng.below(160)


def dress(rows, rng, first, last):
    """Small things along the narrow parts: ledges sticking out of the walls
    and crates tumbling down."""
    for y in range(first + 2, last - 2):
        row = rows[y]
        left, right = open_span(row)
        if right - left < 4 or any(c != " " and c != "X" for c in row):
            continue
        roll = rng.below(1000)
        side = left if rng.chance(50) else right - 1
        if roll < 30 and rows[y + 1][side] == "X":
            row[side] = rng.below(2) and "." or "'"
        elif roll < 60:
            row[side] = "-"
        elif roll < 80:
            row[(left + right) // 2] = "C"


def check(rows):
    lines = ["".join(r) for r in rows]
    assert len(lines) == ROWS and all(len(line) == WIDTH for line in lines)
    text = "".join(lines)
    assert text.count("H") == 1 and "E" not in text
    hx, hy = next((x, y) for y, line in enumerate(lines) for x, c in enumerate(line) if c == "H")
    assert lines[hy + 1][hx] not in SOLID, "the hero must fall from the start"
    for y, line in enumerate(lines):
        for x, c in enumerate(line):
            if c in "GB":
                assert lines[y - 1][x] not in SOLID, "guard's head in a block at %d" % y
                assert lines[y + 1][x] in SOLID, "guard on nothing at %d" % y
    # Every row must lead down: the fall reaches the bottom through open cells.
    seen = {(hx, hy)}
    todo = [(hx, hy)]
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < WIDTH and 0 <= ny < ROWS and (nx, ny) not in seen and \
                    lines[ny][nx] not in SOLID:
                seen.add((nx, ny))
                todo.append((nx, ny))
    assert max(y for _, y in seen) == ROWS - 3, "the fall does not reach the bottom"


def main():
    rng = Rng(2653)
    rows = [None] * ROWS
    span = top(rows)
    first_bottom = bottom(rows)
    shaft(rows, rng, 6, first_bottom, span)
    chambers(rows, rng, 6, first_bottom)
    dress(rows, rng, 6, first_bottom)
    check(rows)
    lines = ["%d %d" % ROOM_SIZE] + HEADER + ["".join(r) for r in rows]
    with open(OUT, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))


if __name__ == "__main__":
    main()
