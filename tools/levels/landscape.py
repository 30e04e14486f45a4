"""Open-air levels: a rolling ground profile with a string of obstacles dealt
by the level's seed (tunnels, walls, pillars, dips, ledges, mounds, shelters,
ramparts), then the hero at the far left with the first sign beside him, the
exit, and the cast. The chase levels and the two short kill levels use it."""

from terrain import (deal_evenly, half_steps, lay_ground, plants, rolling_profile, scatter,
                     tunnel, walls)

CALM = 10  # flat columns at each end


class Course:
    """One landscape's parameters: the ground band (surface rows lo..hi), run
    lengths of the ground, obstacle lengths and mix (weights), and the cast."""

    def __init__(self, lo, hi, seg, gap, mix, guards, big_guards, crates, trees=12,
                 spread=False, exit_column=None, exit_moved_to=None):
        self.lo, self.hi, self.seg, self.gap = lo, hi, seg, gap
        self.mix = mix
        self.guards, self.big_guards, self.crates, self.trees = guards, big_guards, crates, trees
        self.spread = spread  # deal guards evenly over the map instead of at random
        self.exit_column = exit_column  # default: the far right end
        # Moves the exit there once the cast stands, so that the rest of the
        # level stays as it was drawn.
        self.exit_moved_to = exit_moved_to


def pick_weighted(rng, mix):
    total = sum(weight for _, weight in mix)
    roll = rng.below(total)
    for name, weight in mix:
        if roll < weight:
            return name
        roll -= weight
    return mix[-1][0]


def obstacle(grid, rng, surface, name, x0, x1):
    top = min(surface[x0:x1 + 1])
    if name == "tunnel" and top >= 5:
        tunnel(grid, x0, x1, top - 4, 30, rng)
    elif name == "low_tunnel" and top >= 4:
        tunnel(grid, x0, x1, top - 3, 0, rng)
    elif name == "wall" and top >= 6:
        x = (x0 + x1) // 2
        grid.rect(x, top - 3, x + 1, grid.height - 1, "X")
        if rng.chance(50):
            grid.set(x, top - 3, "T")
    elif name == "pillars" and top >= 6:
        for x in range(x0 + 1, x1, 4):
            grid.rect(x, top - rng.between(1, 3), x, grid.height - 1, "X")
    elif name == "dip":
        for x in range(x0 + 1, x1):
            bottom = min(grid.height - 2, surface[x] + 2)
            grid.rect(x, surface[x], x, bottom - 1, " ")
            surface[x] = bottom
    elif name == "ledges" and top >= 6:
        kind = rng.pick(["-", "'"])
        for x in range(x0 + 1, x1 - 2, 5):
            grid.rect(x, top - 3, x + 2, top - 3, kind)
    elif name == "mounds":
        for x in range(x0 + 1, x1, 3):
            if grid.empty(x, surface[x] - 1):
                grid.set(x, surface[x] - 1, "A")
    elif name == "shelter" and top >= 6 and x1 - x0 >= 6:
        # A roof on one post, open on the other side: cover from thrown rocks.
        x = x0 + 1
        grid.rect(x, top - 3, x + 5, top - 3, "X")
        grid.rect(x, top - 2, x, grid.height - 1, "X")
    elif name == "rampart" and top >= 7 and x1 - x0 >= 5:
        # A thick wall with battlements: fly over it, fight on top.
        x = (x0 + x1) // 2 - 1
        grid.rect(x, top - 4, x + 3, grid.height - 1, "X")
        grid.set(x, top - 5, "X")
        grid.set(x + 3, top - 5, "X")


def run(grid, rng, course):
    width = grid.width
    surface = rolling_profile(rng, width, course.hi, course.lo, course.hi, course.seg)
    for x in range(CALM):
        surface[x] = surface[CALM]
        surface[width - 1 - x] = surface[width - 1 - CALM]
    lay_ground(grid, surface)
    walls(grid)
    x = CALM + 4
    while x < width - CALM - 8:
        length = rng.between(*course.gap)
        x1 = min(width - CALM - 4, x + length)
        obstacle(grid, rng, surface, pick_weighted(rng, course.mix), x, x1)
        x = x1 + rng.between(3, 8)
    half_steps(grid, surface, 1, width - 3, 70, rng)
    plants(grid, CALM, width - CALM, course.trees, rng)

    hero_x = 3
    exit_x = width - 3 if course.exit_column is None else course.exit_column
    grid.set(hero_x, grid.surface(hero_x) - 1, "H")
    grid.set(hero_x + 2, grid.surface(hero_x + 2) - 3, "0")
    grid.set(exit_x, grid.surface(exit_x) - 1, "E")
    taken = [(hero_x, grid.surface(hero_x) - 1)]
    far = CALM + 6
    place = deal_evenly if course.spread else scatter
    place(grid, rng, "B", grid.standing_spots(far, width - CALM, 2), course.big_guards,
          taken=taken)
    place(grid, rng, "G", grid.standing_spots(far, width - CALM, 1), course.guards, taken=taken)
    scatter(grid, rng, "C", grid.standing_spots(far, width - CALM, 1), course.crates, 5, taken)
    if course.exit_moved_to is not None:
        grid.set(exit_x, grid.surface(exit_x) - 1, " ")
        x = course.exit_moved_to
        while not grid.empty(x, grid.surface(x) - 1):
            x += 1
        grid.set(x, grid.surface(x) - 1, "E")
