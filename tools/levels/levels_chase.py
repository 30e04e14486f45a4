"""The chase levels: long runs from the far left to the exit at the far right,
with guards that cannot die and chase hard. Each level is a ground profile
plus a string of obstacles dealt by its seed: tunnels that keep the hero from
flying over everything, walls and pillars to fly over, dips, ledges, crate
piles and mounds. The first and last stretches are flat and calm."""

from landscape import Course, run


def level03(grid, rng):
    # Countryside: rolling hills and trees, a few tunnels and walls.
    run(grid, rng, Course(6, 10, (6, 14), (8, 16),
                          [("tunnel", 3), ("wall", 2), ("mounds", 2), ("ledges", 2), ("dip", 1)],
                          9, 1, 8, trees=15))


def level06(grid, rng):
    # Underground most of the way: long tunnels, low roofs, pillars.
    run(grid, rng, Course(7, 10, (5, 10), (12, 24),
                          [("tunnel", 5), ("low_tunnel", 3), ("pillars", 2), ("dip", 1)],
                          10, 2, 8, trees=8))


def level09(grid, rng):
    # The dash: long flat open ground, only a few bumps in the way. Ten
    # seconds at the hero's top speed (about 80 units/s flat out, 70 on
    # average with the bumps and the chasers) cover some 250 columns, so the
    # exit stands at column 235, not at the far end, which no one could reach
    # in time; the ground runs on beyond it.
    run(grid, rng, Course(7, 9, (20, 40), (6, 12),
                          [("mounds", 1), ("ledges", 2), ("dip", 1)],
                          6, 0, 4, trees=10, exit_column=235))


def level12(grid, rng):
    # Caves and clearings, dips and low roofs. Through them a good run
    # averages under 40 units/s: the whole course took the play bot 19.3 to
    # 19.9 s of the 20 when it won at all (3 seeds in 10; the others had got
    # 740 to 820 units), the hardest chase of all, harder than the 40-second
    # ones that follow. The exit stands at column 275 instead; the course and
    # its cast are as drawn.
    run(grid, rng, Course(6, 10, (5, 12), (10, 20),
                          [("tunnel", 3), ("low_tunnel", 2), ("dip", 3), ("mounds", 1),
                           ("ledges", 1)],
                          12, 2, 10, trees=12, exit_moved_to=275))


def level15(grid, rng):
    # The canyon: steep climbs and drops, walls, ledges to rest on.
    run(grid, rng, Course(5, 12, (4, 9), (8, 14),
                          [("wall", 3), ("ledges", 3), ("pillars", 2), ("tunnel", 1),
                           ("dip", 2)],
                          14, 3, 10, trees=14))


def level18(grid, rng):
    # The gauntlet: pillars and crates, and many guards, big ones too.
    run(grid, rng, Course(6, 10, (6, 12), (8, 14),
                          [("pillars", 3), ("tunnel", 2), ("wall", 2), ("mounds", 2),
                           ("ledges", 2)],
                          16, 5, 16, trees=10))
