"""The kill levels. Levels 4 and 7 are open-air battlefields (see
landscape.py); levels 10 to 19 are tall maps: hills over rock, with caves
carved in layers and joined by shafts, guards dealt evenly over the whole map
(at least three more than the kill target), and the exit somewhere the hero
has to fight his way to."""

from landscape import Course, run
from level_kit import fill_below
from terrain import (carve_cave, connect_up, deal_evenly, half_steps, join_pockets, lay_ground,
                     plants, rolling_profile, scatter, walls)


def level04(grid, rng):
    # The outpost: hills, shelters and crate piles; the exit at the far end.
    run(grid, rng, Course(5, 9, (6, 12), (8, 14),
                          [("shelter", 3), ("mounds", 2), ("ledges", 2), ("wall", 1),
                           ("dip", 1)],
                          7, 2, 10, trees=15, spread=True))


def level07(grid, rng):
    # The ramparts: thick walls to fly over and fight on, a tunnel or two.
    run(grid, rng, Course(5, 9, (5, 10), (8, 14),
                          [("rampart", 3), ("shelter", 2), ("ledges", 2), ("tunnel", 1),
                           ("pillars", 1)],
                          10, 3, 10, trees=12, spread=True))


class Underworld:
    """A tall map: the surface band, cave layers (floor rows lo..hi, heights
    lo..hi), the cast, and where the exit goes ("deep", "far" or "fort")."""

    def __init__(self, surface, layers, guards, big_guards, crates, exit_at,
                 segment=(20, 45), fort=None):
        self.surface = surface
        self.layers = layers
        self.guards, self.big_guards, self.crates = guards, big_guards, crates
        self.exit_at = exit_at
        self.segment = segment
        self.fort = fort  # (first column, width, storeys) of a fortress on the surface


def cave_top(grid, x, floor):
    y = floor - 1
    while grid.empty(x, y - 1):
        y -= 1
    return y


def under_rock(grid, x, y):
    """True when the open cell (x, y) has rock right above it (a cave roof)."""
    return grid.get(x, y - 1) == "X"


def decorate_cave(grid, rng, floors):
    """Drips under cave roofs, bumps and mounds on their floors, and a bridge
    now and then across a tall cave."""
    for x, floor in sorted(floors.items()):
        top = cave_top(grid, x, floor)
        height = floor - top
        if height >= 3 and under_rock(grid, x, top) and rng.chance(20):
            grid.set(x, top, "'")
        elif height >= 3 and grid.get(x, floor) == "X" and grid.empty(x, floor - 1) and \
                rng.chance(6):
            grid.set(x, floor - 1, rng.pick([".", "A"]))
        if height >= 4 and rng.chance(4):
            for bx in range(x, x + 3):
                if bx in floors and grid.empty(bx, floor - 2) and grid.empty(bx, floor - 3):
                    grid.set(bx, floor - 2, "-")


def fortress(grid, x0, width, ground, storeys):
    """A keep on flat ground: outer walls with doors at the foot, storeys four
    rows high joined by stairwells at alternate ends, battlements on the roof.
    Returns the roof's row."""
    x1 = x0 + width - 1
    for x in range(x0, x1 + 1):
        grid.rect(x, 0, x, ground - 1, " ")
        fill_below(grid, x, ground)
    roof = ground - 4 * storeys
    grid.rect(x0, roof, x0, ground - 1, "X")
    grid.rect(x1, roof, x1, ground - 1, "X")
    grid.rect(x0, ground - 2, x0, ground - 1, " ")  # doors
    grid.rect(x1, ground - 2, x1, ground - 1, " ")
    for storey in range(1, storeys + 1):
        floor = ground - 4 * storey
        grid.rect(x0, floor, x1, floor, "X")
        gap = x0 + 2 if storey % 2 else x1 - 3
        grid.rect(gap, floor, gap + 1, floor, " ")
        if storey < storeys:  # windows to throw through
            grid.rect(x0, floor - 2, x0, floor - 1, " ")
            grid.rect(x1, floor - 2, x1, floor - 1, " ")
    for x in range(x0, x1 + 1, 2):
        grid.set(x, roof - 1, "X")
    return roof


def underworld(grid, rng, plan):
    width, height = grid.width, grid.height
    lo, hi = plan.surface
    surface = rolling_profile(rng, width, hi, lo, hi, (6, 14))
    for x in range(10):
        surface[x] = surface[10]
    lay_ground(grid, surface)
    walls(grid)

    roof = None
    fort_columns = range(0)
    if plan.fort:
        x0, fort_width, storeys = plan.fort
        roof = fortress(grid, x0, fort_width, hi, storeys)
        fort_columns = range(x0 - 2, x0 + fort_width + 1)

    all_floors = {}
    for layer, (floor_lo, floor_hi, h_lo, h_hi) in enumerate(plan.layers):
        x = rng.between(3, 12)
        while x < width - 8:
            x1 = min(width - 3, x + rng.between(*plan.segment))
            floors = carve_cave(grid, rng, x, x1, floor_lo, floor_hi, h_lo, h_hi)
            for _ in range(1 + (x1 - x) // 25):
                sx = rng.between(x, x1 - 2)
                if sx + 1 in floors and sx not in fort_columns and sx + 1 not in fort_columns:
                    connect_up(grid, sx, cave_top(grid, sx, floors[sx]) - 1)
            all_floors.update({(cx, layer): f for cx, f in floors.items()})
            x = x1 + rng.between(4, 10)
    hero = (3, grid.surface(3) - 1)
    join_pockets(grid, hero, fort_columns)
    for layer in range(len(plan.layers)):
        decorate_cave(grid, rng, {cx: f for (cx, l), f in all_floors.items() if l == layer})

    half_steps(grid, surface, 1, width - 3, 60, rng)
    plants(grid, 8, width - 8, 14, rng)

    grid.set(*hero, "H")
    grid.set(5, grid.surface(5) - 3, "0")
    if plan.exit_at == "fort":
        exit_cell = (plan.fort[0] + 3, roof - 1)
    elif plan.exit_at == "deep":
        deepest = max(l for _, l in all_floors)
        xs = sorted(x for x, l in all_floors if l == deepest)
        x = xs[len(xs) * 3 // 4]
        exit_cell = (x, all_floors[(x, deepest)] - 1)
    else:
        exit_cell = (width - 3, grid.surface(width - 3) - 1)
    if not grid.empty(*exit_cell):
        grid.set(*exit_cell, " ")
    grid.set(*exit_cell, "E")

    taken = [hero, exit_cell]
    deal_evenly(grid, rng, "B", grid.standing_spots(14, width - 3, 2), plan.big_guards,
                taken=taken, min_gap=4)
    deal_evenly(grid, rng, "G", grid.standing_spots(14, width - 3, 1), plan.guards,
                taken=taken, min_gap=3)
    scatter(grid, rng, "C", grid.standing_spots(8, width - 3, 1), plan.crates, 4, taken)


def level10(grid, rng):
    # Hills over two layers of caves; the exit waits in the deepest one.
    underworld(grid, rng, Underworld((5, 9), [(15, 17, 2, 4), (22, 24, 2, 4), (27, 27, 2, 3)],
                                     10, 2, 10, "deep"))


def level13(grid, rng):
    # The keep: a fortress in the middle of the hills, caves below; its roof
    # holds the exit.
    underworld(grid, rng, Underworld((9, 11), [(17, 19, 2, 4), (24, 27, 2, 4)],
                                     16, 5, 12, "fort", fort=(84, 28, 2)))


def level16(grid, rng):
    # The warrens: four layers of tunnels crowded with guards. 48 of them for
    # a target of 36, three in four, as on level 13: with 42 the hunt for the
    # last few through the whole maze was a wall no run got over in five
    # minutes (the play bot killed 26 to 35).
    underworld(grid, rng, Underworld((5, 8), [(13, 14, 2, 3), (18, 20, 2, 3), (23, 25, 2, 4),
                                              (28, 28, 2, 3)],
                                     40, 8, 14, "deep", segment=(25, 60)))


def level19(grid, rng):
    # The last stand: big caves and a keep at the far end, red guards
    # everywhere; 50 of them for a target of 37 (44 left the hunt for the
    # last few a wall, as on level 16).
    underworld(grid, rng, Underworld((9, 11), [(16, 18, 3, 4), (23, 25, 3, 4), (28, 28, 2, 3)],
                                     36, 14, 14, "fort", segment=(30, 60), fort=(150, 30, 2)))
