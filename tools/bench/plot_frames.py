#!/usr/bin/env python3
"""Draws the frame time plot of docs/benchmarks.md as a PNG, standard library only.

Usage: plot_frames.py FRAME_TIMES OUTPUT_PNG [TITLE]

FRAME_TIMES is what `-timedemo FILE --frame-times FRAME_TIMES` writes: one
line per frame, the total then update, draw, submission, swap and other in
milliseconds. Every column of pixels covers a run of frames and shows their
longest frame (light) over their mean (dark) and the game's own work (update +
draw + submission, the mean of the column) in red, on a linear axis with the
16.7 ms of 60 frames a second as a dashed line.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot_steps import BLACK, GREY, GOAL, Canvas, legend, text_width  # noqa: E402

WIDTH, HEIGHT = 1000, 420
LEFT, RIGHT, TOP, BOTTOM = 80, 20, 70, 60
LONGEST, MEAN, OWN = (170, 195, 235), (60, 110, 200), (210, 50, 50)


def main():
    source, output = sys.argv[1], sys.argv[2]
    title = sys.argv[3] if len(sys.argv) > 3 else "frame time, ms"
    frames = []
    with open(source) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = [float(v) for v in line.split()]
            frames.append((parts[0], parts[1] + parts[2] + parts[3]))
    if not frames:
        sys.exit("no frames in " + source)
    top_ms = max(20.0, min(2000.0, max(total for total, _ in frames) * 1.05))
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def y_of(ms):
        return int(round(HEIGHT - BOTTOM - min(ms, top_ms) / top_ms * plot_h))

    c = Canvas(WIDTH, HEIGHT)
    c.text(LEFT, 14, title, BLACK, 2)
    step = next(s for s in (5, 10, 20, 50, 100, 200, 500) if top_ms / s <= 10)
    ms = 0
    while ms <= top_ms:
        c.hline(LEFT, WIDTH - RIGHT, y_of(ms), GREY)
        label = str(ms)
        c.text(LEFT - 8 - text_width(label), y_of(ms) - 7, label)
        ms += step
    c.hline(LEFT, WIDTH - RIGHT, y_of(1000.0 / 60.0), GOAL, dashed=True)
    c.text(WIDTH - RIGHT - text_width("60 fps") - 4, y_of(1000.0 / 60.0) - 18, "60 fps", GOAL)
    per_column = len(frames) / plot_w
    for x in range(plot_w):
        first = int(x * per_column)
        last = max(first + 1, int((x + 1) * per_column))
        column = frames[first:last]
        if not column:
            continue
        longest = max(total for total, _ in column)
        mean = sum(total for total, _ in column) / len(column)
        own = sum(o for _, o in column) / len(column)
        c.rect(LEFT + x, y_of(longest), LEFT + x + 1, y_of(0), LONGEST)
        c.rect(LEFT + x, y_of(mean), LEFT + x + 1, y_of(0), MEAN)
        c.rect(LEFT + x, y_of(own), LEFT + x + 1, y_of(0), OWN)
    c.hline(LEFT, WIDTH - RIGHT, y_of(0), BLACK)
    label = f"frame (1 ... {len(frames)})"
    c.text(LEFT + plot_w // 2 - text_width(label) // 2, HEIGHT - 30, label)
    legend(c, LEFT, 36, (("longest", LONGEST), ("mean", MEAN), ("own", OWN)))
    c.png(output)


if __name__ == "__main__":
    main()
