"""Level 1, the tutorial: a walk from left to right past eight signs, each
teaching one thing just before the ground asks for it (fly over a wall, run a
long stretch, slow time in a tunnel, meet a first guard, throw), then a small
battlefield with the exit at its far end."""

from terrain import half_steps, lay_ground, plants, tunnel, walls

HEADER = [
    "0:Welcome Fezzle Fighter!",
    "1:Move with  W\\n         A S D",
    "2:Hold Shift to move faster",
    "3:Press P\\nto pause",
    "4:Hold Control to slow time down\\nand gain the edge in combat",
    "5:Repel with your hands and feet\\nProtect your Fezzle at all cost!",
    "6:Use the mouse to aim\\nand throw rocks or shurikens",
    "7:Now kill 2 guards\\nand make your exit",
    "K:2",
]

# (first column, last column, surface row): the ground, left to right.
GROUND = [
    (0, 20, 8),
    (21, 27, 7),
    (28, 30, 4),  # a wall to fly over, right after "Move with W"
    (31, 36, 7),
    (37, 118, 8),
    (119, 121, 6),
    (122, 140, 8),
    (141, 150, 7),
    (151, 167, 8),
    (168, 176, 7),
    (177, 186, 8),
    (187, 191, 6),
    (192, 212, 8),
    (213, 220, 7),
    (221, 232, 8),
]


def build(grid, rng):
    surface = [0] * grid.width
    for x0, x1, row in GROUND:
        for x in range(x0, x1 + 1):
            surface[x] = row
    lay_ground(grid, surface)
    walls(grid)
    # The tunnel where slowing time is taught: low enough to feel close.
    tunnel(grid, 80, 101, 4, 35, rng)
    half_steps(grid, surface, 1, grid.width - 3, 100, rng)

    for digit, x, y in [(0, 2, 5), (1, 11, 6), (2, 39, 6), (3, 62, 6), (4, 83, 6),
                        (5, 103, 6), (6, 125, 6), (7, 153, 6)]:
        grid.set(x, y, str(digit))
    grid.set(4, 7, "H")

    # Scenery along the way.
    for x in (9, 16, 29, 45, 52, 72, 107, 120, 160, 190, 200, 224):
        if grid.get(x, surface[x]) == "X" and grid.empty(x, surface[x] - 1):
            grid.set(x, surface[x], "T")
    for x in (50, 70, 146, 209):
        grid.set(x, surface[x] - 1, "A")
    for x, y in [(58, 7), (59, 7), (58, 6), (132, 7), (133, 7), (180, 7), (181, 7)]:
        grid.set(x, y, "C")
    # Ledges over the battlefield: a middle-half bridge and a top-half perch.
    grid.rect(170, 4, 175, 4, "-")
    grid.rect(196, 4, 201, 4, "'")

    # Guards start only after the sign that teaches throwing: a new player
    # meets the first one with rocks in hand, close enough to practise on and
    # far enough from the sign that its rocks fall short of a hero reading it.
    for ch, x, y in [("G", 148, 6), ("G", 158, 7), ("G", 172, 3), ("B", 184, 7),
                     ("G", 198, 3), ("G", 217, 6), ("B", 226, 7)]:
        grid.set(x, y, ch)
    grid.set(230, 7, "E")
    plants(grid, 60, 68, 30, rng)
