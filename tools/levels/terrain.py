"""Terrain helpers shared by the level scripts: ground profiles with half-block
steps, tunnels, caves carved out of rock, and scattering of plants, mounds,
crates and guards on free ground."""

from level_kit import fill_below


def lay_ground(grid, surface, x0=0, x1=None):
    """Solid ground from surface[x] down to the bottom row, for x0..x1."""
    x1 = grid.width - 1 if x1 is None else x1
    for x in range(x0, x1 + 1):
        fill_below(grid, x, surface[x])


def walls(grid, top=0):
    """The level's left and right edges, so nobody walks out of the map."""
    grid.rect(0, top, 0, grid.height - 1, "X")
    grid.rect(grid.width - 1, top, grid.width - 1, grid.height - 1, "X")


def rolling_profile(rng, width, start, lo, hi, seg=(4, 10), big_step=10):
    """A surface row per column: flat runs of seg lengths that step one row up
    or down, now and then (big_step percent) two rows, kept within lo..hi."""
    surface = []
    level = start
    while len(surface) < width:
        run = rng.between(*seg)
        surface.extend([level] * run)
        step = rng.pick([-1, 1]) * (2 if rng.chance(big_step) else 1)
        level = min(hi, max(lo, level + step))
    return surface[:width]


def half_steps(grid, surface, x0, x1, percent, rng):
    """Softens single-row steps of the ground with a bottom-half block."""
    for x in range(x0, x1):
        a, b = surface[x], surface[x + 1]
        if a - b == 1 and grid.empty(x, a - 1) and rng.chance(percent):
            grid.set(x, a - 1, ".")
        elif b - a == 1 and grid.empty(x + 1, b - 1) and rng.chance(percent):
            grid.set(x + 1, b - 1, ".")


def plants(grid, x0, x1, percent, rng):
    """Turns ground cells with open air above into plants on their block."""
    for x in range(x0, x1 + 1):
        y = grid.surface(x)
        if y < grid.height - 1 and grid.get(x, y) == "X" and grid.empty(x, y - 1):
            if grid.empty(x, y - 2) and rng.chance(percent):
                grid.set(x, y, "T")


def tunnel(grid, x0, x1, ceiling_bottom, drip_percent, rng, top=0):
    """Rock from `top` down to ceiling_bottom over x0..x1, with top-half
    blocks hanging under it here and there."""
    grid.rect(x0, top, x1, ceiling_bottom, "X")
    for x in range(x0, x1 + 1):
        below = ceiling_bottom + 1
        if grid.empty(x, below) and grid.empty(x, below + 1) and rng.chance(drip_percent):
            grid.set(x, below, "'")


def carve(grid, x0, y0, x1, y1):
    grid.rect(x0, y0, x1, y1, " ")


def carve_cave(grid, rng, x0, x1, floor_lo, floor_hi, height_lo, height_hi, seg=(3, 8)):
    """Carves a winding cave: its floor (the first rock row under the open
    cells) wanders between floor_lo and floor_hi, its height between height_lo
    and height_hi rows. Returns the floor row per column of x0..x1."""
    floors = {}
    floor = rng.between(floor_lo, floor_hi)
    height = rng.between(height_lo, height_hi)
    x = x0
    while x <= x1:
        run = rng.between(*seg)
        for cx in range(x, min(x1, x + run - 1) + 1):
            carve(grid, cx, floor - height, cx, floor - 1)
            floors[cx] = floor
        x += run
        floor = min(floor_hi, max(floor_lo, floor + rng.pick([-1, 0, 1])))
        height = min(height_hi, max(height_lo, height + rng.pick([-1, 0, 1])))
    return floors


def shaft(grid, x, y0, y1, width=2):
    """A vertical passage (the hero flies up and drops down)."""
    carve(grid, x, y0, x + width - 1, y1)


def scatter(grid, rng, ch, spots, count, min_gap=3, taken=None):
    """Puts `count` of `ch` on distinct spots, at least min_gap columns apart
    from each other. Returns the cells used."""
    taken = [] if taken is None else taken
    used = []
    pool = list(spots)
    tries = 0
    while len(used) < count and pool and tries < 10000:
        tries += 1
        x, y = pool[rng.below(len(pool))]
        if not grid.empty(x, y):
            continue
        if any(abs(x - ux) < min_gap and abs(y - uy) < 3 for ux, uy in taken + used):
            continue
        grid.set(x, y, ch)
        used.append((x, y))
    if len(used) < count:
        raise SystemExit("could not place %d of %r (placed %d)" % (count, ch, len(used)))
    taken.extend(used)
    return used


def deal_evenly(grid, rng, ch, spots, count, taken=None, min_gap=3):
    """Spreads `count` of `ch` over the map: the spots, ordered left to right,
    are cut into `count` slices and each slice gets one. Returns the cells."""
    taken = [] if taken is None else taken
    spots = sorted(spots)
    used = []
    for i in range(count):
        lo = len(spots) * i // count
        hi = max(lo + 1, len(spots) * (i + 1) // count)
        chosen = [s for s in spots[lo:hi] if grid.empty(*s) and
                  not any(abs(s[0] - t[0]) < min_gap and abs(s[1] - t[1]) < 3
                          for t in taken + used)]
        if not chosen:
            chosen = [s for s in spots if grid.empty(*s) and s not in used]
        if not chosen:
            raise SystemExit("no room left for %r" % ch)
        x, y = chosen[rng.below(len(chosen))]
        grid.set(x, y, ch)
        used.append((x, y))
    taken.extend(used)
    return used


def connect_up(grid, x, y, width=2):
    """Carves a shaft from row y upward until it opens into a free space, so
    a cave below joins whatever lies above it."""
    while y > 0:
        carve(grid, x, y, x + width - 1, y)
        if all(grid.empty(cx, y - 1) for cx in range(x, x + width)):
            return
        y -= 1


def join_pockets(grid, start, avoid=()):
    """Makes every open cell reachable from `start`: each cave pocket that is
    cut off gets a shaft up from its highest point (outside the columns in
    `avoid`); pockets too small to stand in are filled with rock."""
    from level_kit import reachable

    while True:
        seen = reachable(grid, start)
        loose = next(((x, y) for y in range(grid.height) for x in range(grid.width)
                      if not grid.solid(x, y) and (x, y) not in seen), None)
        if loose is None:
            return
        pocket = reachable(grid, loose)
        fits = [(y, x) for x, y in pocket
                if (x + 1, y) in pocket and x not in avoid and x + 1 not in avoid]
        if len(pocket) < 4 or not fits:
            for x, y in pocket:
                grid.set(x, y, "X")
            continue
        y, x = min(fits)
        connect_up(grid, x, y - 1)
