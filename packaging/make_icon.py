#!/usr/bin/env python3
"""Draws the desktop icon: the game's window icon (the hero's head in his fez
with the propeller, tools/images/make_art.py) painted again at 256 x 256, so
it stays sharp where desktops show large icons, and writes it as an RGBA PNG.
Python 3 stdlib only; the output is the same on every run.
Usage: make_icon.py [output.png] (default: packaging/fezzle-fighter-256.png)"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "images"))

import make_art  # noqa: E402  (found through the path above)
from raster import Canvas, circle, shade, smoothstep, to_byte  # noqa: E402

SIZE = 256


def icon(size):
    """The same drawing as make_art.icon(), on a canvas of `size` pixels: the
    design frame is unchanged, so only the resolution grows."""
    c = Canvas(size, size, (-1.28, 1.72, 1.28, -0.84))
    c.paint(circle(0, 0, 0.83), make_art.INK)
    c.paint(circle(0, 0, 0.70), lambda x, y: shade(make_art.WHITE, 0.86 + 0.14 * smoothstep(0.6, -0.4, x + y)))
    make_art.paint_fez(c, 0.0, 0.5)
    make_art.paint_band_coloured(c, 0.0, 0.5)
    make_art.paint_propeller(c, 0, 0.0, 1.1)
    return c


def png_rgba(canvas):
    """Straight-alpha RGBA, 8 bits per channel, top row first."""
    raw = bytearray()
    for row in canvas.px:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((to_byte(r), to_byte(g), to_byte(b), to_byte(a)))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    return png


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "fezzle-fighter-256.png")
    canvas = icon(SIZE)
    canvas.bleed()  # edge colours under the transparent fringe, as for the game's own pictures
    with open(out, "wb") as f:
        f.write(png_rgba(canvas))
    print("wrote", out, canvas.width, "x", canvas.height)


if __name__ == "__main__":
    main()
