#!/usr/bin/env python3
"""Draws the game's font picture, data/images/font.tga: 1024 x 256, the 64
glyphs of the codes 32 ... 95 in a 16 x 4 grid of 64 x 64 cells, row 0 at the
top. White anti-aliased glyphs with a thin dark outline on transparent, so
that text in any colour reads on the light sky and on the dark menus.

The pen advances half a cell per character, so every glyph is drawn inside
the middle half of its cell's width (columns 16 ... 47), outline included.

The glyphs come from DejaVu Sans Mono Bold (Debian package fonts-dejavu-core,
a free font), rendered by ImageMagick's `convert` at four times the cell size,
squeezed a little sideways so that the widest glyph fits, and reduced with
area sampling. Python 3 stdlib plus ImageMagick; only needed to redraw the
picture, which is committed. Usage: make_font.py [output.tga]
"""

import math
import os
import subprocess
import sys

from raster import Canvas, write_tga

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
CELL = 64
SS = 4  # render scale
EM = 50.0  # em size in cell pixels: capitals about 36 pixels tall
BASELINE = 47.0  # baseline, pixels from the cell's top
ADVANCE = 0.6021  # the font's advance width in em
OUTLINE = 2.2  # outline radius in cell pixels
INK_LIMIT = CELL / 4  # glyph ink must stay this far from both cell sides
MARGIN = OUTLINE + 1.2  # room for the outline and its soft edge

RENDER_W, RENDER_H = 6 * CELL * SS // 2, CELL * SS
PEN_X = CELL * SS // 2


def escape(ch):
    # ImageMagick reads % and backslash escapes, and a leading @ as a file.
    if ch == "%":
        return "%%"
    if ch == "\\":
        return "\\\\"
    if ch == "@":
        return "\\@"
    return ch


def render(ch):
    """Coverage 0 ... 1 of one glyph at SS x scale, rows top first."""
    if ch == " ":
        return None
    args = ["convert", "-size", "%dx%d" % (RENDER_W, RENDER_H), "xc:black", "-density", "72", "-font", FONT,
            "-pointsize", "%.2f" % (EM * SS), "-fill", "white", "-annotate",
            "+%d+%d" % (PEN_X, int(BASELINE * SS)), escape(ch), "-depth", "8", "gray:-"]
    data = subprocess.run(args, check=True, capture_output=True).stdout
    assert len(data) == RENDER_W * RENDER_H
    return [[data[y * RENDER_W + x] / 255.0 for x in range(RENDER_W)] for y in range(RENDER_H)]


def ink_span(cov):
    xs = [x for row in cov for x, v in enumerate(row) if v > 0.01]
    return (min(xs), max(xs) + 1) if xs else None


def reduce(cov, squeeze):
    """Area-samples the large glyph into a 64 x 64 cell, squeezing it
    sideways about the centre of its advance, which lands on the cell's centre."""
    centre = PEN_X + ADVANCE * EM * SS / 2
    out = [[0.0] * CELL for _ in range(CELL)]
    sub = 4
    for Y in range(CELL):
        for X in range(CELL):
            total = 0.0
            for b in range(sub):
                ys = (Y + (b + 0.5) / sub) * SS
                yi = int(ys)
                if yi >= RENDER_H:
                    continue
                row = cov[yi]
                for a in range(sub):
                    xs = centre + ((X + (a + 0.5) / sub) - CELL / 2) * SS / squeeze
                    xi = int(xs)
                    if 0 <= xi < RENDER_W:
                        total += row[xi]
            out[Y][X] = total / (sub * sub)
    return out


def outline(cov):
    """Soft dilation of the glyph by OUTLINE pixels."""
    reach = int(math.ceil(OUTLINE + 1))
    offsets = []
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            w = max(0.0, min(1.0, OUTLINE + 0.5 - math.hypot(dx, dy)))
            if w > 0:
                offsets.append((dx, dy, w))
    out = [[0.0] * CELL for _ in range(CELL)]
    for y in range(CELL):
        for x in range(CELL):
            best = 0.0
            for dx, dy, w in offsets:
                xx, yy = x + dx, y + dy
                if 0 <= xx < CELL and 0 <= yy < CELL:
                    v = cov[yy][xx] * w
                    if v > best:
                        best = v
            out[y][x] = best
    return out


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "images", "font.tga")
    chars = [chr(c) for c in range(32, 96)]
    big = {ch: render(ch) for ch in chars}
    # One squeeze for all glyphs, so strokes keep one width: the glyph that
    # reaches furthest from its advance centre decides it.
    centre = PEN_X + ADVANCE * EM * SS / 2
    reach = 0.0
    for ch, cov in big.items():
        if cov is None:
            continue
        lo, hi = ink_span(cov)
        reach = max(reach, centre - lo, hi - centre)
    allowed = (CELL / 2 - INK_LIMIT - MARGIN) * SS
    squeeze = min(1.0, allowed / reach)
    print("squeeze %.3f" % squeeze)

    atlas = Canvas(16 * CELL, 4 * CELL)
    for g, ch in enumerate(chars):
        cov = big[ch]
        if cov is None:
            continue
        small = reduce(cov, squeeze)
        edge = outline(small)
        ox, oy = (g % 16) * CELL, (g // 16) * CELL
        for y in range(CELL):
            for x in range(CELL):
                c, o = small[y][x], edge[y][x]
                a = c + o * (1.0 - c)
                if a <= 0.0:
                    continue
                v = c / a
                atlas.px[oy + y][ox + x] = (v, v, v, a)
    write_tga(path, atlas)
    print("wrote", path)


if __name__ == "__main__":
    main()
