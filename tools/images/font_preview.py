#!/usr/bin/env python3
"""Draws sample lines with the font picture as the game prints text (a glyph
quad per character, the pen moving half a quad), at several sizes, colours
and backgrounds, so the font's legibility can be judged by eye.
Usage: font_preview.py font.tga out.png"""

import sys

from raster import read_tga, write_png_rgb

LINES = [
    ("FEZZLE FIGHTER - LEVEL 1", (1.0, 1.0, 1.0)),
    ("Kill 5 guards and reach the exit!", (1.0, 0.9, 0.2)),
    ("Health: 100%  Time: 12.5 s  [F1] <debug>", (1.0, 0.25, 0.2)),
    ("0123456789 ?!\"#$&'()*+,-./:;=@\\^_", (0.6, 1.0, 0.6)),
]
SIZES = [14, 20, 28, 48]


def cell_image(atlas, g, size):
    """The glyph's 64 x 64 cell reduced to size x size by area averaging."""
    ox, oy = (g % 16) * 64, (g // 16) * 64
    out = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            y0, y1 = y * 64 // size, max(y * 64 // size + 1, (y + 1) * 64 // size)
            x0, x1 = x * 64 // size, max(x * 64 // size + 1, (x + 1) * 64 // size)
            acc = [0.0, 0.0]
            n = 0
            for yy in range(y0, y1):
                for xx in range(x0, x1):
                    r, _, _, a = atlas.px[oy + yy][ox + xx]
                    acc[0] += r * a
                    acc[1] += a
                    n += 1
            a = acc[1] / n
            out[y][x] = (acc[0] / acc[1] if acc[1] else 0.0, a)
    return out


def glyph_of(ch):
    c = ord(ch)
    if 97 <= c <= 122:
        return c - 64
    if 32 <= c <= 95:
        return c - 32
    return None


def main():
    atlas = read_tga(sys.argv[1])
    backgrounds = [(0.55, 0.75, 0.95), (0.11, 0.0, 0.16)]
    width = 1100
    rows = []
    for bg in backgrounds:
        for size in SIZES:
            for text, colour in LINES:
                img = [[bg] * width for _ in range(size)]
                cache = {}
                pen = 4.0
                for ch in text:
                    g = glyph_of(ch)
                    if g is None:
                        continue
                    if g not in cache:
                        cache[g] = cell_image(atlas, g, size)
                    cell = cache[g]
                    for y in range(size):
                        for x in range(size):
                            X = int(pen) + x
                            if X >= width:
                                continue
                            v, a = cell[y][x]
                            base = img[y][X]
                            img[y][X] = tuple(v * c * a + b * (1 - a) for c, b in zip(colour, base))
                    pen += size * 0.5
                rows.extend(img)
    out = [[tuple(int(max(0, min(1, v)) * 255) for v in p) for p in row] for row in rows]
    write_png_rgb(sys.argv[2], width, len(out), out)


if __name__ == "__main__":
    main()
