#!/usr/bin/env python3
"""Draws the step time plot of docs/benchmarks.md as a PNG, standard library only.

Usage: plot_steps.py GAME_STEP_JSONL OUTPUT_PNG

For every level: the mean and the longest step inline (threads 0, wall time)
and the longest step in processor time, medians over the repetitions, as bars
on a logarithmic axis from 1 us to 100 ms, with the 1 ms and 4 ms goals as
lines. The PNG is written by hand (zlib-compressed RGB rows) and the few
letters it needs come from a 5 x 7 font below.
"""
import json
import math
import statistics
import struct
import sys
import zlib

FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    ".": "00000 00000 00000 00000 00000 01100 01100", " ": "00000 00000 00000 00000 00000 00000 00000",
    "a": "00000 00000 01110 00001 01111 10001 01111", "c": "00000 00000 01110 10000 10000 10001 01110",
    "e": "00000 00000 01110 10001 11111 10000 01110", "g": "00000 01111 10001 10001 01111 00001 01110",
    "i": "00100 00000 01100 00100 00100 00100 01110", "l": "01100 00100 00100 00100 00100 00100 01110",
    "m": "00000 00000 11010 10101 10101 10001 10001", "n": "00000 00000 10110 11001 10001 10001 10001",
    "o": "00000 00000 01110 10001 10001 10001 01110", "p": "00000 00000 11110 10001 11110 10000 10000",
    "r": "00000 00000 10110 11001 10000 10000 10000", "s": "00000 00000 01110 10000 01110 00001 11110",
    "t": "01000 01000 11100 01000 01000 01001 00110", "u": "00000 00000 10001 10001 10001 10011 01101",
    "v": "00000 00000 10001 10001 10001 01010 00100", "w": "00000 00000 10001 10001 10101 10101 01010",
    "x": "00000 00000 10001 01010 00100 01010 10001", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", ",": "00000 00000 00000 00000 01100 00100 01000",
    "b": "10000 10000 10110 11001 10001 10001 11110", "d": "00001 00001 01101 10011 10001 10001 01111",
    "f": "00110 01001 01000 11100 01000 01000 01000", "h": "10000 10000 10110 11001 10001 10001 10001",
    "k": "10000 10000 10010 10100 11000 10100 10010", "y": "00000 00000 10001 10001 01111 00001 01110",
    "-": "00000 00000 00000 11111 00000 00000 00000", "/": "00000 00001 00010 00100 01000 10000 00000",
}

WIDTH, HEIGHT = 1000, 520
LEFT, RIGHT, TOP, BOTTOM = 80, 20, 60, 60
LOW, HIGH = 1e-3, 100.0  # milliseconds on the axis
WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (215, 215, 215)
MEAN, MAX, CPU = (60, 110, 200), (230, 140, 40), (120, 120, 120)
GOAL = (200, 40, 40)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [bytearray(WHITE * w) for _ in range(h)]

    def pixel(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][3 * x:3 * x + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, min(y0, y1)), min(self.h, max(y0, y1))):
            for x in range(max(0, min(x0, x1)), min(self.w, max(x0, x1))):
                self.rows[y][3 * x:3 * x + 3] = bytes(c)

    def hline(self, x0, x1, y, c, dashed=False):
        for x in range(x0, x1):
            if not dashed or (x // 6) % 2 == 0:
                self.pixel(x, y, c)

    def text(self, x, y, s, c=BLACK, scale=2):
        for ch in s:
            glyph = FONT.get(ch, FONT[" "]).split()
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                                  y + (gy + 1) * scale, c)
            x += 6 * scale

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def text_width(s, scale=2):
    return len(s) * 6 * scale


def legend(c, x, y, entries):
    """A row of coloured squares, each followed by its name."""
    for name, colour in entries:
        c.rect(x, y, x + 14, y + 14, colour)
        c.text(x + 20, y, name)
        x += 20 + text_width(name) + 16


def y_of(ms):
    ms = min(max(ms, LOW), HIGH)
    f = (math.log10(ms) - math.log10(LOW)) / (math.log10(HIGH) - math.log10(LOW))
    return int(round(HEIGHT - BOTTOM - f * (HEIGHT - TOP - BOTTOM)))


def main():
    source, output = sys.argv[1], sys.argv[2]
    runs = []
    with open(source) as f:
        for line in f:
            if line.strip().startswith("{"):
                runs.append(json.loads(line))
    inline = {}
    for run in runs:
        if run["threads"] == 0:
            inline.setdefault(run["level"], []).append(run)
    levels = sorted(inline)
    c = Canvas(WIDTH, HEIGHT)
    c.text(LEFT, 14, "step time per level, ms (log scale), inline", BLACK, 2)
    # Grid and labels, one line per decade.
    decade = LOW
    while decade <= HIGH * 1.0001:
        y = y_of(decade)
        c.hline(LEFT, WIDTH - RIGHT, y, GREY)
        label = f"{decade:g}"
        c.text(LEFT - 8 - text_width(label), y - 7, label)
        decade *= 10
    for goal in (1.0, 4.0):
        c.hline(LEFT, WIDTH - RIGHT, y_of(goal), GOAL, dashed=True)
    c.text(WIDTH - RIGHT - text_width("4 ms") - 4, y_of(4.0) - 18, "4 ms", GOAL)
    c.text(WIDTH - RIGHT - text_width("1 ms") - 4, y_of(1.0) - 18, "1 ms", GOAL)
    # Bars: mean, longest (wall), longest (processor time).
    slot = (WIDTH - LEFT - RIGHT) / max(1, len(levels))
    bar = max(3, int(slot / 4))
    base = y_of(LOW)
    for i, level in enumerate(levels):
        x = int(LEFT + i * slot + (slot - 3 * bar) / 2)
        values = [statistics.median(r[k] for r in inline[level])
                  for k in ("mean_ms", "max_ms", "cpu_max_ms")]
        for j, (value, colour) in enumerate(zip(values, (MEAN, MAX, CPU))):
            c.rect(x + j * bar, y_of(value), x + (j + 1) * bar - 1, base, colour)
        label = str(level)
        c.text(int(LEFT + i * slot + slot / 2 - text_width(label) / 2), base + 8, label)
    c.hline(LEFT, WIDTH - RIGHT, base, BLACK)
    c.text(LEFT + (WIDTH - LEFT - RIGHT) // 2 - text_width("level") // 2, HEIGHT - 24, "level")
    # Legend.
    legend(c, LEFT + 560, 16, (("mean", MEAN), ("max", MAX), ("cpu max", CPU)))
    c.png(output)


if __name__ == "__main__":
    main()
