"""The survive levels: compact walled arenas full of guards who cannot die.
The hero starts on the floor between the two signs, both close enough to be
read on the first screen (the goal's sign left of him); ledges at several heights
leave room to fly and dodge. The rock is drawn by hand; guards and crates are
dealt onto free ledges by the level's seed, away from the hero's start."""

from terrain import scatter


def draw(grid, art):
    rows = art.strip("\n").split("\n")
    if len(rows) != grid.height:
        raise SystemExit("art has %d rows, grid %d" % (len(rows), grid.height))
    for y, row in enumerate(rows):
        if len(row) != grid.width:
            raise SystemExit("art row %d is %d wide, grid %d" % (y, len(row), grid.width))
        grid.stamp(0, y, row)


def arena(grid, rng, art, hero, signs, guards, big_guards, crates):
    draw(grid, art)
    hx, hy = hero
    for ch, (x, y) in [("H", hero)] + [(str(d), xy) for d, xy in enumerate(signs)]:
        if not grid.empty(x, y):
            raise SystemExit("%s at (%d, %d) would replace %r" % (ch, x, y, grid.get(x, y)))
        grid.set(x, y, ch)

    def away_from_hero(spots):
        return [(x, y) for x, y in spots if abs(x - hx) > 4 or abs(y - hy) > 2]

    taken = [hero]
    scatter(grid, rng, "B", away_from_hero(grid.standing_spots(1, grid.width - 2, 2)),
            big_guards, 4, taken)
    scatter(grid, rng, "G", away_from_hero(grid.standing_spots(1, grid.width - 2, 1)),
            guards, 3, taken)
    scatter(grid, rng, "C", grid.standing_spots(1, grid.width - 2, 1), crates, 2, taken)


# The hall: three storeys of ledges under a dripping ceiling.
LEVEL02 = r"""
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
X       '''''      '''''     ''''     X
X                                     X
X  XXXXXX     -------      XXXXXX     X
X   XX                       XX       X
X                                     X
X''''    XXXXXXX       XXXXXXX    ''''X
X                                     X
X                                     X
X  XXXX    ....    XXX    ....   XXXX X
X                                     X
X                                     X
XXXXXXXTXXXXXXXXXXXXXXXXXXXXXXXTXXXXXXX
"""

# The bowl: steep sides of stacked ledges around a low floor.
LEVEL05 = r"""
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
X                                     X
X                                     X
XXXXXX''''                 ''''XXXXXXXX
XXXX                             XXXXXX
XXX                                 XXX
XXTX''''                   ''''   XTXXX
XX                                   XX
XX                                   XX
XX    .XX                    XX.     XX
X    XXXXX----       -----XXXXX      XX
X                                     X
XX          XXA         AXX          XX
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
"""

# The ring: a wide open space for big figures, a few islands to hide behind.
LEVEL08 = r"""
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
X                                     X
X                                     X
X  XXXXX  XXXXX  XXXXX    XXXXX  XXXX X
X                                     X
X                                     X
X    ''''''                ''''''     X
X                                     X
X XXXXX     XXXXXX      XXXXXX   XXXXXX
X                                     X
X                                     X
X  ....       ....        ....     ...X
X            A             A          X
XXXXTXXXXXXXXXXXXXXXXXXXXXXXXXXXXTXXXXX
"""

# The cage: pillars and bars, guards on every floor.
LEVEL11 = r"""
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
X                                     X
X                                     X
X''''XX  XXXXXX  XX''  XX  XXXXXX  XX'X
X     X          X      X          X  X
X     X          X      X          X  X
X---  -XXXX  XXXXX------XXXXX  XXXXX  X
X                                     X
X                                     X
X  XXXX     XXX         XXX      XXXX X
X  X            ''''''''            X X
X  X                                X X
X  XX-----     XXX     XXX    -----XX X
XXXXXXXXXTXXXXXXXXXXXXXXXXXXXXTXXXXXXXX
"""

# The tower: platforms stacked to the ceiling, the floor a narrow ring.
LEVEL14 = r"""
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
X                                     X
X                                     X
X   XXXXXXXXXX        XXXXXXXXXX      X
X                                     X
X                                     X
XXXXX       ''''''    ''''''     XXXXXX
X                                     X
X                                     X
X    ---------      XXX      -------- X
X                                     X
X                                     X
X XXXXXX     XXXXX   XXXXX      XXXXX X
X                                     X
X   ....    A      XX   A        ...  X
XXXXXXXXTXXXXXXXXXXXXXXXXXXXXXXTXXXXXXX
"""

# The crossfire: big red guards on the ledges, the hero in the middle.
LEVEL17 = r"""
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
X                                     X
X                                     X
X XXXXX  '''''''  XXXXX  '''''''  XXX X
X                                     X
X                                     X
X    XXXXX                    XXXXX   X
XX                                   XX
XXX-----     XXXXX    XXXXX     -----XX
X                                     X
X                                     X
X        ..........  ..........       X
X XXX                               XXX
X                                     X
XXXXXXXXXXXXXXTXXXXXXXXXXXXXXTXXXXXXXXX
"""


def level02(grid, rng):
    arena(grid, rng, LEVEL02, (19, 11), [(15, 10), (21, 10)], 10, 2, 4)


def level05(grid, rng):
    arena(grid, rng, LEVEL05, (19, 12), [(15, 11), (21, 11)], 9, 3, 3)


def level08(grid, rng):
    arena(grid, rng, LEVEL08, (19, 12), [(17, 12), (21, 12)], 7, 3, 3)


def level11(grid, rng):
    arena(grid, rng, LEVEL11, (19, 12), [(15, 11), (20, 11)], 10, 4, 4)


def level14(grid, rng):
    arena(grid, rng, LEVEL14, (15, 14), [(11, 13), (18, 13)], 11, 5, 4)


def level17(grid, rng):
    arena(grid, rng, LEVEL17, (19, 13), [(15, 12), (21, 13)], 9, 7, 3)
