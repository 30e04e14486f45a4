#!/usr/bin/env python3
"""Draws the game's stored pictures (everything in data/images but the font)
and writes them as the TGA files the game embeds. Python 3 stdlib only;
the output is the same on every run. Usage: make_art.py [output folder]

How each picture reaches the screen decides its orientation:
- Sprites (hats, band, propeller, stun stars) are drawn on a character's head
  quad with t = 1 at the top, so they are stored as pictures normally are
  (bottom row first). Their design frame is the head quad, -1 ... 1 both
  ways, y up; the head itself is a disc of radius 0.83 around (0, 0) on its
  own quad, and the hat quad sits half a head radius higher, so in hat
  coordinates the head's centre is (0, -0.5). The propeller quad sits 1.1
  radii above the head with a hat on, 0.8 without.
- Bodies (crate, rock, shuriken, bomb) map their polygon's bounding box onto
  the texture with t = 0 at the top of the body, so their pictures are stored
  top row first to come out upright; they are designed in the body's own
  coordinates (size 1, y down), so shapes look round on the polygon even
  where the texture is stretched.
- Pointers, grass and shade are stored normally: the pointer quad is drawn
  with t = 1 at the top, the grass and shade strips have t = 0 on the inner
  side of the ground edge.
Most pictures are white and grey with alpha: the game tints them with vertex
colours (a hat band in the wearer's colour, a rock brown, a bomb green). The
hats, the crate, the grass, the stars and the pointers carry their own colour
because they are drawn in white.
"""

import math
import os
import sys

from raster import (
    Canvas,
    ValueNoise,
    box,
    circle,
    ellipse,
    grow,
    hex_colour,
    intersect,
    mix,
    polygon,
    polyline,
    segment,
    shade,
    smoothstep,
    star_points,
    subtract,
    union,
    write_tga,
)

HALF_TURN = 3.1515925  # the game's half turn for polygons (not pi)
SPRITE = (-1.0, 1.0, 1.0, -1.0)  # head quad: left, top, right, bottom; y up

INK = (0.05, 0.05, 0.06, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)


def sprite_canvas(size):
    return Canvas(size, size, SPRITE)


# ---------------------------------------------------------------- hats

FEZ_BOTTOM_Y = 0.0
FEZ_BOTTOM_HALF = 0.56
FEZ_TOP_Y = 0.74
FEZ_TOP_HALF = 0.40
FEZ_CURVE = 0.09  # depth of the rim's ellipse: we look slightly down on it
BAND_HEIGHT = 0.17


def arc(cx, cy, rx, ry, a0, a1, steps=24):
    return [(cx + rx * math.cos(a0 + (a1 - a0) * k / steps), cy + ry * math.sin(a0 + (a1 - a0) * k / steps))
            for k in range(steps + 1)]


def fez_outline(ox=0.0, oy=0.0, grow_by=0.0):
    """The fez silhouette: a truncated cone with an elliptic rim and top."""
    pts = arc(ox, oy + FEZ_BOTTOM_Y, FEZ_BOTTOM_HALF, FEZ_CURVE, math.pi, 2 * math.pi)
    pts += arc(ox, oy + FEZ_TOP_Y, FEZ_TOP_HALF, FEZ_CURVE * 0.75, 0.0, math.pi)
    return grow(polygon(pts), grow_by)


def fez_half_width(y):
    t = (y - FEZ_BOTTOM_Y) / (FEZ_TOP_Y - FEZ_BOTTOM_Y)
    return FEZ_BOTTOM_HALF + (FEZ_TOP_HALF - FEZ_BOTTOM_HALF) * t


def cylinder_light(x, y, half):
    """0 ... 1 across a round surface, brightest left of centre."""
    t = max(-1.0, min(1.0, x / max(half, 1e-3)))
    return max(0.0, 1.0 - ((t + 0.35) / 1.35) ** 2)


def band_region(ox=0.0, oy=0.0):
    """The band: the lowest strip of the fez, between two parallel rim arcs."""
    lower = arc(ox, oy + FEZ_BOTTOM_Y, FEZ_BOTTOM_HALF, FEZ_CURVE, math.pi, 2 * math.pi)
    top_half = fez_half_width(FEZ_BOTTOM_Y + BAND_HEIGHT)
    upper = arc(ox, oy + FEZ_BOTTOM_Y + BAND_HEIGHT, top_half, FEZ_CURVE * 0.95, 2 * math.pi, math.pi)
    return polygon(lower + upper)


def paint_fez(c, ox=0.0, oy=0.0):
    red = hex_colour("c8202a")
    light = hex_colour("f0585a")
    dark = hex_colour("6e0c12")
    outline = hex_colour("2a0608")
    body = fez_outline(ox, oy)
    bounds = (ox - 0.8, oy - 0.3, ox + 0.8, oy + 1.0)
    c.paint(fez_outline(ox, oy, 0.065), outline, bounds=bounds)

    def felt(x, y):
        half = fez_half_width(y - oy)
        k = cylinder_light(x - ox, y - oy, half)
        col = mix(dark, red, smoothstep(0.0, 0.55, k))
        col = mix(col, light, smoothstep(0.72, 1.0, k) * 0.8)
        # darker toward the rim, where the hat turns under
        return shade(col, 0.86 + 0.14 * smoothstep(oy - 0.05, oy + 0.35, y))

    c.paint(body, felt, bounds=bounds)
    # the flat top, seen a little from above
    top = ellipse(ox, oy + FEZ_TOP_Y, FEZ_TOP_HALF - 0.03, FEZ_CURVE * 0.62)
    c.paint(top, lambda x, y: mix(hex_colour("8e141c"), hex_colour("b01c24"), (x - ox + 0.4) / 0.8),
            bounds=bounds)
    paint_tassel(c, ox, oy)


def paint_tassel(c, ox, oy):
    cord = [(ox + 0.0, oy + 0.78), (ox + 0.16, oy + 0.80), (ox + 0.34, oy + 0.74), (ox + 0.47, oy + 0.58),
            (ox + 0.52, oy + 0.42)]
    tassel = polygon([(ox + 0.47, oy + 0.45), (ox + 0.56, oy + 0.45), (ox + 0.64, oy + 0.10),
                      (ox + 0.56, oy + 0.05), (ox + 0.44, oy + 0.08)])
    bounds = (ox - 0.1, oy - 0.05, ox + 0.8, oy + 0.9)
    dark = hex_colour("141418")
    c.paint(polyline(cord, 0.055), hex_colour("020203"), bounds=bounds)
    c.paint(grow(tassel, 0.05), hex_colour("020203"), bounds=bounds)
    c.paint(polyline(cord, 0.026), dark, bounds=bounds)
    c.paint(tassel, lambda x, y: mix(dark, hex_colour("4a4a58"), smoothstep(0.1, 0.0, abs(x - ox - 0.515)) * 0.8),
            bounds=bounds)
    c.paint(circle(ox, oy + 0.78, 0.075), hex_colour("020203"), bounds=bounds)
    c.paint(circle(ox, oy + 0.78, 0.045), hex_colour("3a3a44"), bounds=bounds)


def paint_band(c, ox=0.0, oy=0.0):
    region = band_region(ox, oy)
    bounds = (ox - 0.7, oy - 0.2, ox + 0.7, oy + 0.3)

    def cloth(x, y):
        half = fez_half_width(y - oy)
        k = cylinder_light(x - ox, y - oy, half)
        return mix((0.62, 0.62, 0.64, 1.0), WHITE, smoothstep(0.0, 0.7, k))

    c.paint(region, cloth, bounds=bounds)
    # a thin seam along both edges keeps the band readable on a light hat
    edge = subtract(region, grow(region, -0.03))
    c.paint(edge, (0.3, 0.3, 0.32, 1.0), bounds=bounds)


def paint_guard_hat(c, ox=0.0, oy=0.0):
    """A lacquered conical war hat with a knob on top: a plain, wide
    silhouette that tells guards from the hero at a glance."""
    apex = (ox, oy + 0.56)
    left, right = (ox - 0.97, oy - 0.02), (ox + 0.97, oy - 0.02)
    under = arc(ox, oy - 0.02, 0.97, 0.13, 2 * math.pi, math.pi)  # right to left along the brim's lower edge
    shape = polygon([apex, left] + list(reversed(under))[1:-1] + [right])
    bounds = (ox - 1.1, oy - 0.25, ox + 1.1, oy + 0.8)
    outline = hex_colour("05070c")
    c.paint(grow(shape, 0.06), outline, bounds=bounds)
    c.paint(circle(apex[0], apex[1] + 0.06, 0.11), outline, bounds=bounds)
    base = hex_colour("2c3a58")
    light = hex_colour("6a80aa")
    dark = hex_colour("141b2c")

    def lacquer(x, y):
        # facets: the cone is made of strips that meet at the apex
        dx, dy = x - apex[0], apex[1] - y
        ang = math.atan2(dx, max(dy, 1e-3))
        facet = math.floor(ang / 0.32)
        k = 0.5 + 0.5 * math.cos(facet * 0.32 + 0.6)
        col = mix(dark, base, smoothstep(0.0, 0.6, k))
        return mix(col, light, smoothstep(0.75, 1.0, k) * 0.7)

    c.paint(shape, lacquer, bounds=bounds)
    # ridges between the facets
    for k in range(-3, 4):
        a = k * 0.32 + 0.16
        end = (apex[0] + math.sin(a) * 1.2, apex[1] - math.cos(a) * 1.2)
        c.paint(segment(apex[0], apex[1], end[0], end[1], 0.012), (0.05, 0.07, 0.12, 0.8),
                clip=shape, bounds=bounds)
    # gold rim along the brim
    rim = subtract(shape, grow(shape, -0.05))
    c.paint(intersect(rim, lambda x, y: oy + 0.06 - y), hex_colour("c89a3a"), bounds=bounds)
    c.paint(circle(apex[0], apex[1] + 0.06, 0.06), hex_colour("d8aa48"), bounds=bounds)


# ---------------------------------------------------------------- propeller

HUB_Y = 0.30


def blade_hull(phi, side, pitch=0.62, s0=0.07, length=0.93, width=0.15, thickness=0.035, oy=0.0, ox=0.0):
    """One blade turned by phi about the vertical axis, seen from the side
    (orthographic): the convex hull of its outline on both faces."""
    sign = 1.0 if side == 0 else -1.0
    d = (sign * math.cos(phi), 0.0, sign * math.sin(phi))
    t = (-sign * math.sin(phi), 0.0, sign * math.cos(phi))
    up = (0.0, 1.0, 0.0)
    w = tuple(math.cos(pitch) * t[i] + math.sin(pitch) * up[i] for i in range(3))
    n = (d[1] * w[2] - d[2] * w[1], d[2] * w[0] - d[0] * w[2], d[0] * w[1] - d[1] * w[0])
    pts = []
    steps = 28
    centre, half = (s0 + length) * 0.5, (length - s0) * 0.5
    for k in range(steps + 1):
        s = s0 + (length - s0) * k / steps
        e = max(0.0, 1.0 - ((s - centre) / half) ** 2)
        q = width * (e ** 0.5) * (0.55 + 0.45 * (s - s0) / (length - s0))
        for qq in (q, -q):
            for tt in (thickness * 0.5, -thickness * 0.5):
                p = [d[i] * s + w[i] * qq + n[i] * tt for i in range(3)]
                pts.append((ox + p[0], oy + HUB_Y + p[1]))
    hull = convex_hull(pts)
    facing = abs(n[2])
    depth = d[2]
    return hull, facing, depth


def convex_hull(points):
    pts = sorted(set((round(x, 6), round(y, 6)) for x, y in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def paint_propeller(c, frame, ox=0.0, oy=0.0):
    """Frame 0 ... 4: the blades turned by 0, 22.5, 45, 67.5 and 90 degrees.
    Played 0 1 2 3 4 3 2 1, which reads as a continuous spin because a
    two-bladed propeller seen from the side looks the same at 180 - phi."""
    phi = frame * math.pi / 8
    blades = [blade_hull(phi, side, ox=ox, oy=oy) for side in (0, 1)]
    blades.sort(key=lambda b: b[2])  # far blade first
    bounds = (ox - 1.0, oy - 0.1, ox + 1.0, oy + 0.7)
    outline = INK
    stem = segment(ox, oy + 0.03, ox, oy + HUB_Y, 0.045)
    hub = circle(ox, oy + HUB_Y, 0.085)

    def paint_blade(hull, facing):
        shape = polygon(hull)
        c.paint(grow(shape, 0.055), outline, bounds=bounds)
        face = 0.80 + 0.20 * facing

        def fill(x, y):
            k = smoothstep(oy + HUB_Y - 0.12, oy + HUB_Y + 0.12, y)
            return shade(WHITE, face * (0.86 + 0.14 * k))

        c.paint(shape, fill, bounds=bounds)

    c.paint(grow(stem, 0.05), outline, bounds=bounds)
    c.paint(stem, lambda x, y: shade(WHITE, 0.72 + 0.25 * cylinder_light(x - ox, y, 0.045)), bounds=bounds)
    paint_blade(*blades[0][:2])
    c.paint(grow(hub, 0.05), outline, bounds=bounds)
    c.paint(hub, lambda x, y: shade(WHITE, 0.70 + 0.30 * cylinder_light(x - ox + 0.02, y, 0.085)),
            bounds=bounds)
    paint_blade(*blades[1][:2])
    # the hub's cap stays in front of the blade roots
    cap = circle(ox, oy + HUB_Y + 0.01, 0.05)
    c.paint(grow(cap, 0.035), outline, bounds=bounds)
    c.paint(cap, (0.93, 0.93, 0.95, 1.0), bounds=bounds)


# ---------------------------------------------------------------- small sprites


def stun_stars():
    c = Canvas(32, 32)
    yellow = hex_colour("ffe040")
    light = hex_colour("fff6b0")
    edge = hex_colour("6a3c00")
    for cx, cy, r, rot in ((8.5, 14.5, 6.6, 0.25), (24.0, 18.0, 5.4, -0.35)):
        pts = star_points(cx, cy, 5, r, r * 0.45, rot)
        shape = polygon(pts)
        c.paint(grow(shape, 1.1), edge)
        c.paint(shape, lambda x, y, cx=cx, cy=cy, r=r: mix(light, yellow, smoothstep(0, r * 0.8, math.hypot(x - cx + r * 0.2, y - cy + r * 0.2))))
    # two sparkles between the stars
    for cx, cy, r in ((16.5, 8.5, 1.6), (16.0, 24.5, 1.3)):
        c.paint(circle(cx, cy, r + 0.8), edge)
        c.paint(circle(cx, cy, r), light)
    return c


def pointer_arrow(c, tip_x, tip_y, scale, shadow=True):
    """An arrow whose fill tip is at (tip_x, tip_y). The game puts the
    pointer's hot spot a quarter across and a fortieth down the 32 x 32
    picture, (8, 0.8); callers place the fill tip 1.1 further right and
    down so that the outline's tip lands there."""
    pts = [(0, 0), (0, 23), (5.2, 18.4), (9.0, 26.5), (12.6, 25.0), (8.8, 17.0), (15.5, 17.0)]
    pts = [(tip_x + x * scale, tip_y + y * scale) for x, y in pts]
    shape = polygon(pts)
    if shadow:
        shifted = polygon([(x + 1.3, y + 1.6) for x, y in pts])
        c.paint(grow(shifted, 1.2), (0.0, 0.0, 0.0, 0.30))
    c.paint(grow(shape, 1.15), INK)
    c.paint(shape, lambda x, y: mix(WHITE, (0.80, 0.84, 0.90, 1.0), (y - tip_y) / (26 * scale)))


def pointer_start():
    c = Canvas(32, 32)
    pointer_arrow(c, 9.1, 2.0, 1.0)
    return c


def weapon_pointer(kind):
    c = Canvas(32, 32)
    cx, cy = 21.0, 21.0
    if kind == "rock":
        rng_pts = []
        for k in range(9):
            a = k * 2 * math.pi / 9 + 0.2
            r = 8.6 * (0.82 + 0.18 * ((k * 7919) % 5) / 4.0)
            rng_pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r * 0.86))
        shape = grow(polygon(rng_pts), 0.8)
        c.paint(grow(shape, 1.6), (0.0, 0.0, 0.0, 0.3))
        c.paint(grow(shape, 1.2), INK)
        stone = hex_colour("9a8468")
        c.paint(shape, lambda x, y: mix(shade(stone, 0.62), hex_colour("d8c8a8"), smoothstep(8, -6, (x - cx) + (y - cy))))
        c.paint(segment(cx - 2, cy + 1, cx + 3, cy + 4, 0.55), (0.25, 0.2, 0.15, 0.8))
    elif kind == "shuriken":
        pts = star_points(cx, cy, 4, 10.5, 3.2, math.pi / 4)
        shape = polygon(pts)
        c.paint(grow(shape, 1.2), INK)
        c.paint(shape, lambda x, y: mix(hex_colour("5c6470"), hex_colour("dfe6f0"), smoothstep(6, -6, (x - cx) + (y - cy))))
        c.paint(circle(cx, cy, 3.0), INK)
        c.paint(circle(cx, cy, 1.6), (0.0, 0.0, 0.0, 0.0))
        c.erase(circle(cx, cy, 1.5))
    else:
        ball = circle(cx, cy + 1.5, 8.0)
        c.paint(grow(ball, 1.2), INK)
        c.paint(ball, lambda x, y: mix(hex_colour("1c1c24"), hex_colour("7a7a90"), smoothstep(7, -7, (x - cx) + (y - cy - 1.5)) ** 2))
        c.paint(box(cx + 2.5, cy - 6.5, 2.6, 1.8, 0.6), INK)
        c.paint(box(cx + 2.5, cy - 6.5, 1.6, 0.9, 0.4), hex_colour("8a8a98"))
        c.paint(polyline([(cx + 3.5, cy - 8.0), (cx + 5.5, cy - 10.5), (cx + 8.0, cy - 10.8)], 0.75), hex_colour("5a3a1a"))
        spark = polygon(star_points(cx + 8.6, cy - 11.2, 4, 3.4, 1.1, 0.3))
        c.paint(spark, hex_colour("ffb020"))
        c.paint(circle(cx + 8.6, cy - 11.2, 1.0), hex_colour("fff4c0"))
    pointer_arrow(c, 9.1, 2.0, 0.55, shadow=False)
    return c


# ---------------------------------------------------------------- bodies


def regular_polygon(n):
    """The vertices the game gives an n-sided body of size 1 x 1."""
    theta = HALF_TURN / n
    pts = []
    for _ in range(n):
        pts.append((math.cos(theta) / math.sqrt(2), math.sin(theta) / math.sqrt(2)))
        theta += 2 * HALF_TURN / n
    return pts


def body_canvas(size, pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Canvas(size, size, (min(xs), min(ys), max(xs), max(ys)))


def crate():
    c = Canvas(32, 32, (-0.5, -0.5, 0.5, 0.5))
    grain = ValueNoise(19, 16)
    plank = hex_colour("c48a4c")
    frame_col = hex_colour("94602e")
    seam = hex_colour("3e220c")

    def wood(base, stretch_x):
        def f(x, y):
            g = grain.fractal((x + 0.5) * 3 * stretch_x, (y + 0.5) * 14, 2)
            return shade(base, 0.82 + 0.3 * g)
        return f

    c.paint(box(0, 0, 0.52, 0.52), seam)
    c.paint(box(0, 0, 0.47, 0.47), wood(plank, 1.0))
    # plank seams inside the frame
    for y in (-0.12, 0.12):
        c.paint(box(0, y, 0.4, 0.018), shade(seam, 1.3))
    # diagonal brace from bottom left to top right
    brace = intersect(segment(-0.38, 0.38, 0.38, -0.38, 0.1), box(0, 0, 0.36, 0.36))
    c.paint(grow(brace, 0.035), seam)
    c.paint(brace, wood(shade(frame_col, 1.12), 1.0))
    # the frame
    frame = subtract(box(0, 0, 0.47, 0.47), box(0, 0, 0.33, 0.33))
    c.paint(frame, wood(frame_col, 1.0))
    inner = subtract(box(0, 0, 0.35, 0.35), box(0, 0, 0.32, 0.32))
    c.paint(inner, seam)
    # nails in the frame's corners
    for sx in (-0.4, 0.4):
        for sy in (-0.4, 0.4):
            c.paint(circle(sx, sy, 0.035), hex_colour("2a2a2a"))
    return c.flipped()


def rock():
    pts = regular_polygon(5)
    c = body_canvas(64, pts)
    noise = ValueNoise(24, 16)
    # a lumpy stone inside the pentagon
    lumps = []
    for k in range(11):
        a = k * 2 * math.pi / 11 + 0.15
        r = inner_radius(pts, a) * (0.80 + 0.12 * noise(k * 1.7, 3.1))
        lumps.append((math.cos(a) * r, math.sin(a) * r))
    stone = grow(polygon(shrink(lumps, 0.04)), 0.04)
    light_dir = (-0.55, -0.83)

    def surface(x, y):
        r = math.hypot(x, y) / 0.6
        nz = math.sqrt(max(0.0, 1.0 - min(r, 1.0) ** 2))
        lit = 0.45 + 0.55 * max(0.0, (-(x * light_dir[0] + y * light_dir[1]) / 0.6 + nz) * 0.6)
        grit = noise.fractal((x + 1) * 9, (y + 1) * 9, 3)
        return shade(WHITE, min(1.0, lit) * (0.78 + 0.3 * grit))

    c.paint(grow(stone, 0.05), (0.10, 0.09, 0.08, 1.0))
    c.paint(stone, surface)
    # a crack and a few pits
    c.paint(polyline([(-0.22, -0.18), (-0.08, -0.05), (-0.1, 0.1), (0.05, 0.22)], 0.018), (0.25, 0.24, 0.23, 0.9),
            clip=grow(stone, -0.06))
    for x, y, r in ((0.22, -0.1, 0.035), (0.15, 0.25, 0.028), (-0.3, 0.12, 0.03)):
        c.paint(circle(x, y, r), (0.35, 0.34, 0.33, 0.9), clip=stone)
    c.bleed()
    return c.flipped()


def inner_radius(pts, angle):
    """Distance from the centre to the polygon's edge in the given direction."""
    dx, dy = math.cos(angle), math.sin(angle)
    best = float("inf")
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        den = dx * ey - dy * ex
        if abs(den) < 1e-9:
            continue
        t = (ax * ey - ay * ex) / den
        u = (ax * dy - ay * dx) / den
        if t > 0 and 0 <= u <= 1:
            best = min(best, t)
    return best


def shrink(pts, k):
    return [(x * (1 - k), y * (1 - k)) for x, y in pts]


def shuriken():
    c = Canvas(64, 64, (-0.5, -0.5, 0.5, 0.5))
    tips = 4
    r_out, r_in = 0.66, 0.15
    pts = star_points(0, 0, tips, r_out, r_in, math.pi / 4)
    star = polygon(pts)
    c.paint(grow(star, 0.03), INK)

    def steel(x, y):
        # each point is ground to an edge along its axis: one face catches
        # the light, the other does not
        a = math.atan2(y, x) - math.pi / 4
        sector = (a / (math.pi / 2)) % 1.0
        lit = sector < 0.5
        r = math.hypot(x, y)
        base = 0.98 if lit else 0.58
        return shade(WHITE, base - 0.12 * smoothstep(0.1, 0.6, r))

    c.paint(star, steel)
    ring = circle(0, 0, 0.14)
    c.paint(grow(ring, 0.025), INK)
    c.paint(ring, (0.80, 0.80, 0.82, 1.0))
    c.paint(circle(0, 0, 0.07), INK)
    c.erase(circle(0, 0, 0.055))
    c.bleed()
    return c.flipped()


def bomb():
    pts = regular_polygon(6)
    c = body_canvas(64, pts)
    cx, cy, r = 0.0, 0.08, 0.52
    ball = circle(cx, cy, r)
    ink = INK
    c.paint(grow(ball, 0.045), ink)
    light = (-0.45, -0.6, 0.66)

    def metal(x, y):
        nx, ny = (x - cx) / r, (y - cy) / r
        nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
        d = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
        spec = max(0.0, d) ** 24
        v = 0.22 + 0.6 * d + 0.5 * spec
        return shade(WHITE, min(1.0, v))

    c.paint(ball, metal)
    # the fuse cap and the fuse
    cap = box(0.0, -0.47, 0.13, 0.07, 0.02)
    c.paint(grow(cap, 0.035), ink)
    c.paint(cap, lambda x, y: shade(WHITE, 0.55 + 0.4 * smoothstep(0.12, -0.12, x)))
    fuse = [(0.0, -0.52), (0.03, -0.6), (0.09, -0.63)]
    c.paint(polyline(fuse, 0.035), ink)
    c.paint(polyline(fuse, 0.018), (0.85, 0.78, 0.6, 1.0))
    c.paint(polygon(star_points(0.1, -0.64, 4, 0.07, 0.025, 0.3)), WHITE)
    c.bleed()
    return c.flipped()


# ---------------------------------------------------------------- ground edges


def grass():
    c = Canvas(64, 64)
    noise = ValueNoise(22, 16)
    dark = hex_colour("1f4a14")
    mid = hex_colour("3f8f2a")
    tip = hex_colour("8ad05a")
    blades = []
    count = 30
    for k in range(count):
        x = (k + 0.5) * 64 / count + (noise(k * 3.1, 1.7) - 0.5) * 3.0
        height = 22 + 40 * noise(k * 1.3, 5.9)
        lean = (noise(k * 2.2, 9.3) - 0.5) * 14
        width = 2.4 + 1.4 * noise(k * 4.1, 2.2)
        shade_k = noise(k * 5.3, 7.7)
        blades.append((x, height, lean, width, shade_k))
    # tall blades behind, short ones in front
    blades.sort(key=lambda b: -b[1])
    for x, height, lean, width, shade_k in blades:
        for wrap in (-64, 0, 64):
            bx = x + wrap
            pts_l, pts_r = [], []
            steps = 8
            for s in range(steps + 1):
                t = s / steps
                px = bx + lean * t * t
                py = 66 - height * t
                half = width * (1 - t) ** 0.8 + 0.15
                pts_l.append((px - half, py))
                pts_r.append((px + half, py))
            shape = polygon(pts_l + list(reversed(pts_r)))
            bounds = (bx - 10, 0, bx + 20, 66)
            c.paint(grow(shape, 0.7), dark, bounds=bounds)
            base = mix(mid, tip, 0.2 + 0.5 * shade_k)
            c.paint(shape, lambda px, py, base=base, height=height: mix(shade(base, 0.7), mix(base, tip, 0.5), smoothstep(66, 66 - height, py)),
                    bounds=bounds)
    # the turf the blades grow from covers the ground's top edge
    turf = lambda x, y: (58.5 + 2.0 * math.sin(x * 2 * math.pi / 32) + 1.5 * (noise(x / 4, 0.5) - 0.5)) - y
    c.paint(grow(turf, 0.8), dark)
    c.paint(turf, lambda x, y: mix(shade(mid, 0.85), shade(mid, 0.6), smoothstep(58, 64, y)))
    c.bleed(rounds=8)
    return c


def shade_strip():
    c = Canvas(64, 32)
    noise = ValueNoise(23, 8)

    def f(x, y):
        depth = 16 + 9 * noise.fractal(x / 8, 0.3, 2)
        a = max(0.0, 1.0 - y / depth) ** 1.4
        return (0.32, 0.32, 0.32, a)

    c.apply(lambda x, y, p: f(x, y))
    return c


# ---------------------------------------------------------------- icon


def icon():
    size = 128
    c = Canvas(size, size, (-1.28, 1.72, 1.28, -0.84))
    # head: white face, black rim (as the game's head texture)
    c.paint(circle(0, 0, 0.83), INK)
    c.paint(circle(0, 0, 0.70), lambda x, y: shade(WHITE, 0.86 + 0.14 * smoothstep(0.6, -0.4, x + y)))
    paint_fez(c, 0.0, 0.5)
    paint_band_coloured(c, 0.0, 0.5)
    paint_propeller(c, 0, 0.0, 1.1)
    return c


def paint_band_coloured(c, ox, oy):
    """The band as the hero wears it: in his own colour, white."""
    paint_band(c, ox, oy)


# ---------------------------------------------------------------- main


def pictures():
    """(file name, canvas) for every stored picture but the font."""
    out = []
    out.append(("pointer.tga", pointer_start()))
    out.append(("crate.tga", crate()))
    out.append(("grass.tga", grass()))
    out.append(("shade.tga", shade_strip()))
    out.append(("rock.tga", rock()))
    out.append(("pointer_rock.tga", weapon_pointer("rock")))
    out.append(("shuriken.tga", shuriken()))
    out.append(("pointer_shuriken.tga", weapon_pointer("shuriken")))
    out.append(("bomb.tga", bomb()))
    out.append(("pointer_bomb.tga", weapon_pointer("bomb")))
    band = sprite_canvas(128)
    paint_band(band)
    band.bleed()
    out.append(("hat_band.tga", band))
    hero = sprite_canvas(64)
    paint_fez(hero)
    hero.bleed()
    out.append(("hat_hero.tga", hero))
    guard = sprite_canvas(64)
    paint_guard_hat(guard)
    guard.bleed()
    out.append(("hat_guard.tga", guard))
    for k in range(5):
        p = sprite_canvas(64)
        paint_propeller(p, k)
        p.bleed()
        out.append(("propeller_%d.tga" % (k + 1), p))
    stars = stun_stars()
    stars.bleed()
    out.append(("stun_stars.tga", stars))
    ic = icon()
    ic.bleed()
    out.append(("icon.tga", ic))
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "images")
    os.makedirs(folder, exist_ok=True)
    only = set(sys.argv[2:])
    for name, canvas in pictures_filtered(only):
        write_tga(os.path.join(folder, name), canvas)
        print("wrote", name, canvas.width, "x", canvas.height)


def pictures_filtered(only):
    if not only:
        return pictures()
    return [(n, c) for n, c in pictures() if n in only]


if __name__ == "__main__":
    main()
