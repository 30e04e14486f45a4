#!/usr/bin/env python3
"""Contact sheet of the stored pictures for checking them by eye: each one
enlarged over a checkerboard, upright as the game shows it (body pictures are
stored upside down, see make_art.py). Usage: preview.py images_folder out.png [zoom]"""

import os
import sys

from raster import read_tga, write_png_rgb

BODIES = {"crate.tga", "rock.tga", "shuriken.tga", "bomb.tga"}


def main():
    folder, out = sys.argv[1], sys.argv[2]
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    names = sorted(n for n in os.listdir(folder) if n.endswith(".tga") and n != "font.tga")
    tiles = []
    for n in names:
        c = read_tga(os.path.join(folder, n))
        if n in BODIES:
            c = c.flipped()
        scale = zoom * max(1, 128 // max(c.width, c.height)) if c.width <= 128 else zoom
        tiles.append((n, c, scale))
    cell = max(c.width * s for _, c, s in tiles) + 8
    cols = 6
    rows = (len(tiles) + cols - 1) // cols
    W, H = cols * cell, rows * cell
    img = [[(60, 60, 60)] * W for _ in range(H)]
    for k, (n, c, s) in enumerate(tiles):
        ox, oy = (k % cols) * cell + 4, (k // cols) * cell + 4
        for y in range(c.height * s):
            for x in range(c.width * s):
                r, g, b, a = c.px[y // s][x // s]
                chk = 200 if ((x // 8) + (y // 8)) % 2 else 150
                sky = (chk, chk, chk)
                img[oy + y][ox + x] = tuple(int(round((v * a + bg / 255.0 * (1 - a)) * 255)) for v, bg in zip((r, g, b), sky))
    write_png_rgb(out, W, H, img)


if __name__ == "__main__":
    main()
