"""A small anti-aliased painter for the game's stored images (Python 3 stdlib only).

Shapes are signed distance functions in design units (negative inside); a
canvas maps its pixels onto a design rectangle and paints a shape with a
coverage of 0.5 - distance / pixel size, which gives smooth edges without
supersampling. Colours are straight-alpha (r, g, b, a) tuples in 0 ... 1.
Outlines are the same shape grown by a width and painted first, in dark.

Images are written as the game stores them: 32-bit uncompressed TGA (type 2,
descriptor 0), blue green red alpha, bottom row first.
"""

import math
import random
import struct
import zlib

# ---------------------------------------------------------------- distances


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    """Approximate distance (exact on the axes), good enough for edges."""
    k = min(rx, ry)

    def d(x, y):
        nx, ny = (x - cx) / rx, (y - cy) / ry
        return (math.hypot(nx, ny) - 1.0) * k

    return d


def box(cx, cy, hx, hy, rounding=0.0):
    def d(x, y):
        qx = abs(x - cx) - hx + rounding
        qy = abs(y - cy) - hy + rounding
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - rounding

    return d


def segment(ax, ay, bx, by, r):
    """A capsule: all points within r of the segment a-b."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def d(x, y):
        px, py = x - ax, y - ay
        h = 0.0 if ll == 0 else max(0.0, min(1.0, (px * dx + py * dy) / ll))
        return math.hypot(px - dx * h, py - dy * h) - r

    return d


def polyline(points, r):
    parts = [segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return union(*parts)


def polygon(points):
    """Exact signed distance to a simple polygon (any winding)."""
    pts = list(points)
    n = len(pts)

    def d(x, y):
        best = float("inf")
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ll = ex * ex + ey * ey
            h = 0.0 if ll == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ll))
            dd = (wx - ex * h) ** 2 + (wy - ey * h) ** 2
            if dd < best:
                best = dd
            if (yi > y) != (yj > y):
                if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
            j = i
        dist = math.sqrt(best)
        return -dist if inside else dist

    return d


def star_points(cx, cy, points, r_out, r_in, rotation=0.0):
    out = []
    for k in range(points * 2):
        a = rotation + k * math.pi / points
        r = r_out if k % 2 == 0 else r_in
        out.append((cx + math.sin(a) * r, cy - math.cos(a) * r))
    return out


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def intersect(*ds):
    return lambda x, y: max(d(x, y) for d in ds)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(d, k):
    return lambda x, y: d(x, y) - k


def half_plane(nx, ny, c):
    """Inside where nx*x + ny*y < c (n need not be unit)."""
    ln = math.hypot(nx, ny)
    return lambda x, y: (nx * x + ny * y - c) / ln


# ---------------------------------------------------------------- colours


def hex_colour(text, a=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, a)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def shade(c, k):
    """Scales the colour channels (not alpha) by k."""
    return (min(1.0, c[0] * k), min(1.0, c[1] * k), min(1.0, c[2] * k), c[3])


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class ValueNoise:
    """Smooth value noise on a repeating lattice, seeded so outputs are fixed."""

    def __init__(self, seed, period=16):
        rng = random.Random(seed)
        self.period = period
        self.values = [[rng.random() for _ in range(period)] for _ in range(period)]

    def __call__(self, x, y):
        p = self.period
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        v = self.values
        a = v[y0 % p][x0 % p]
        b = v[y0 % p][(x0 + 1) % p]
        c = v[(y0 + 1) % p][x0 % p]
        d = v[(y0 + 1) % p][(x0 + 1) % p]
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy

    def fractal(self, x, y, octaves=3):
        total, amp, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += self(x, y) * amp
            norm += amp
            amp *= 0.5
            x, y = x * 2, y * 2
        return total / norm


# ---------------------------------------------------------------- canvas


class Canvas:
    """width x height straight-alpha pixels, row 0 at the top of the picture.

    `frame` = (x0, y0, x1, y1): the design coordinates of the picture's
    left, top, right and bottom edges (y0 > y1 gives y pointing up).
    """

    def __init__(self, width, height, frame=None):
        self.width = width
        self.height = height
        self.frame = frame or (0.0, 0.0, float(width), float(height))
        x0, y0, x1, y1 = self.frame
        self.sx = (x1 - x0) / width
        self.sy = (y1 - y0) / height
        self.pixel = (abs(self.sx) + abs(self.sy)) * 0.5
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def design(self, i, j):
        x0, y0, _, _ = self.frame
        return x0 + (i + 0.5) * self.sx, y0 + (j + 0.5) * self.sy

    def coverage(self, dist):
        return max(0.0, min(1.0, 0.5 - dist / self.pixel))

    def paint(self, shape, colour, clip=None, bounds=None):
        """Paints `shape` over the picture. `colour` is a tuple or a function
        (x, y) -> tuple of design coordinates; `clip` another shape that limits
        the paint to its inside."""
        fn = colour if callable(colour) else None
        irange, jrange = self.pixel_ranges(bounds)
        for j in jrange:
            row = self.px[j]
            for i in irange:
                x, y = self.design(i, j)
                cov = self.coverage(shape(x, y))
                if cov <= 0.0:
                    continue
                if clip is not None:
                    cov *= self.coverage(clip(x, y))
                    if cov <= 0.0:
                        continue
                c = fn(x, y) if fn else colour
                row[i] = over(row[i], c, cov)

    def pixel_ranges(self, bounds):
        """Pixel columns and rows that can touch the design rectangle
        `bounds` = (xmin, ymin, xmax, ymax), or all of them."""
        if bounds is None:
            return range(self.width), range(self.height)
        x0, y0, _, _ = self.frame
        xs = sorted(((bounds[0] - x0) / self.sx, (bounds[2] - x0) / self.sx))
        ys = sorted(((bounds[1] - y0) / self.sy, (bounds[3] - y0) / self.sy))
        i0, i1 = max(0, int(xs[0]) - 2), min(self.width, int(xs[1]) + 3)
        j0, j1 = max(0, int(ys[0]) - 2), min(self.height, int(ys[1]) + 3)
        return range(i0, i1), range(j0, j1)

    def erase(self, shape):
        """Cuts `shape` out of everything painted so far."""
        for j in range(self.height):
            row = self.px[j]
            for i in range(self.width):
                x, y = self.design(i, j)
                cov = self.coverage(shape(x, y))
                if cov > 0.0:
                    r, g, b, a = row[i]
                    row[i] = (r, g, b, a * (1.0 - cov))

    def apply(self, fn):
        """fn(x, y, pixel) -> pixel, for every pixel."""
        for j in range(self.height):
            for i in range(self.width):
                x, y = self.design(i, j)
                self.px[j][i] = fn(x, y, self.px[j][i])

    def bleed(self, rounds=4):
        """Gives transparent pixels the colour of their visible neighbours, so
        that filtering and mipmaps do not pull dark fringes into the edges."""
        w, h = self.width, self.height
        known = [[self.px[j][i][3] > 0.02 for i in range(w)] for j in range(h)]
        for _ in range(rounds):
            updates = []
            for j in range(h):
                for i in range(w):
                    if known[j][i]:
                        continue
                    acc = [0.0, 0.0, 0.0]
                    n = 0
                    for dj in (-1, 0, 1):
                        for di in (-1, 0, 1):
                            jj, ii = (j + dj) % h, (i + di) % w
                            if known[jj][ii]:
                                p = self.px[jj][ii]
                                acc[0] += p[0]
                                acc[1] += p[1]
                                acc[2] += p[2]
                                n += 1
                    if n:
                        updates.append((i, j, (acc[0] / n, acc[1] / n, acc[2] / n)))
            if not updates:
                break
            for i, j, c in updates:
                a = self.px[j][i][3]
                self.px[j][i] = (c[0], c[1], c[2], a)
                known[j][i] = True

    def flipped(self):
        """The picture upside down (rows reversed)."""
        c = Canvas(self.width, self.height, self.frame)
        c.px = [list(row) for row in reversed(self.px)]
        return c

    def mirrored(self):
        c = Canvas(self.width, self.height, self.frame)
        c.px = [list(reversed(row)) for row in self.px]
        return c


def over(dst, src, cov=1.0):
    sa = src[3] * cov
    if sa <= 0.0:
        return dst
    da = dst[3]
    oa = sa + da * (1.0 - sa)
    if oa <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    k = da * (1.0 - sa)
    return (
        (src[0] * sa + dst[0] * k) / oa,
        (src[1] * sa + dst[1] * k) / oa,
        (src[2] * sa + dst[2] * k) / oa,
        oa,
    )


def to_byte(v):
    return max(0, min(255, int(round(v * 255.0))))


# ---------------------------------------------------------------- files


def tga_bytes(canvas):
    """32-bit uncompressed TGA, bottom row first, blue green red alpha."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, canvas.width, canvas.height, 32, 0)
    body = bytearray()
    for row in reversed(canvas.px):
        for r, g, b, a in row:
            body += bytes((to_byte(b), to_byte(g), to_byte(r), to_byte(a)))
    return header + bytes(body)


def write_tga(path, canvas):
    with open(path, "wb") as f:
        f.write(tga_bytes(canvas))


def read_tga(path):
    """Reads back a TGA written by tga_bytes into a Canvas (top row first)."""
    data = open(path, "rb").read()
    w, h = struct.unpack_from("<HH", data, 12)
    c = Canvas(w, h)
    off = 18
    rows = []
    for _ in range(h):
        row = []
        for _ in range(w):
            b, g, r, a = data[off : off + 4]
            row.append((r / 255.0, g / 255.0, b / 255.0, a / 255.0))
            off += 4
        rows.append(row)
    c.px = list(reversed(rows))
    return c


def write_png_rgb(path, width, height, rows):
    """rows: lists of (r, g, b) bytes, top row first. For previews only."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
