"""Small kit for drawing level grids: a character grid, a deterministic random
source, placement helpers, and the checks every level must pass before it is
written (one hero with ground under it, the exit rule, no figure's head inside
a block, the exit reachable through open cells, equal line lengths).

Python 3, standard library only. Output is byte-for-byte deterministic.
"""

SOLID = set("X'-.TA")
FIGURES = set("GB")


class Rng:
    """A 31-bit linear congruential generator: the same numbers on every
    Python version, unlike the random module's helpers."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0x7FFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state >> 8

    def below(self, n):
        return self.next() % n

    def between(self, lo, hi):
        """An integer in lo..hi, both included."""
        return lo + self.below(hi - lo + 1)

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.below(len(items))]


class Grid:
    def __init__(self, width, height, fill=" "):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        """The cell, or None outside the grid."""
        return self.rows[y][x] if self.inside(x, y) else None

    def set(self, x, y, ch):
        if not self.inside(x, y):
            raise ValueError("cell (%d, %d) outside %dx%d" % (x, y, self.width, self.height))
        self.rows[y][x] = ch

    def rect(self, x0, y0, x1, y1, ch):
        """Fills columns x0..x1 and rows y0..y1, both ends included, clipped."""
        for y in range(max(0, y0), min(self.height - 1, y1) + 1):
            for x in range(max(0, x0), min(self.width - 1, x1) + 1):
                self.rows[y][x] = ch

    def stamp(self, x0, y0, art):
        """Copies ASCII art with its top-left at (x0, y0); '~' keeps the cell."""
        for dy, line in enumerate(art.split("\n")):
            for dx, ch in enumerate(line):
                if ch != "~":
                    self.set(x0 + dx, y0 + dy, ch)

    def solid(self, x, y):
        return self.get(x, y) in SOLID

    def empty(self, x, y):
        return self.get(x, y) == " "

    def count(self, chars):
        return sum(1 for row in self.rows for ch in row if ch in chars)

    def find(self, ch):
        return [(x, y) for y, row in enumerate(self.rows) for x, c in enumerate(row) if c == ch]

    def surface(self, x, top=0):
        """The first solid row of column x at or below `top`, or the height."""
        for y in range(top, self.height):
            if self.solid(x, y):
                return y
        return self.height

    def standing_spots(self, x0, x1, headroom=1, y0=0, y1=None):
        """Empty cells in columns x0..x1 with solid ground below and
        `headroom` empty cells above: places for figures, crates and signs."""
        y1 = self.height - 2 if y1 is None else y1
        spots = []
        for x in range(max(0, x0), min(self.width - 1, x1) + 1):
            for y in range(max(headroom, y0), min(self.height - 2, y1) + 1):
                if not self.empty(x, y) or self.get(x, y + 1) not in "X'-.T":
                    continue
                if self.solid(x - 1, y) and self.solid(x + 1, y):
                    continue  # a slot one cell wide: no room to stand
                if all(self.empty(x, y - k) for k in range(1, headroom + 1)):
                    spots.append((x, y))
        return spots

    def lines(self):
        return ["".join(row) for row in self.rows]


def fill_below(grid, x, top, ch="X"):
    for y in range(max(0, top), grid.height):
        grid.set(x, y, ch)


def reachable(grid, start):
    """Open cells reachable from `start` through cells that are not solid,
    moving in the four directions (the hero walks, and flies by moving up)."""
    seen = {start}
    todo = [start]
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if grid.inside(nx, ny) and (nx, ny) not in seen and not grid.solid(nx, ny):
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen


def check(grid, number, kind, kill_target, messages):
    """Raises when the level breaks one of the rules every built-in level keeps."""
    where = "level %02d: " % number
    problems = []

    def fail(text):
        problems.append(where + text)

    for y, row in enumerate(grid.rows):
        if len(row) != grid.width:
            fail("row %d has %d cells" % (y, len(row)))
        for ch in row:
            if not (" " <= ch <= "~") or ch == "\\":
                fail("row %d holds %r" % (y, ch))
    heroes = grid.find("H")
    if len(heroes) != 1:
        fail("%d heroes" % len(heroes))
        raise SystemExit("\n".join(problems))
    hx, hy = heroes[0]
    if not grid.solid(hx, hy + 1):
        fail("no ground under the hero at (%d, %d)" % (hx, hy))
    exits = grid.find("E")
    if kind in ("kill", "chase") and not exits:
        fail("no exit")
    if kind in ("survive", "demo") and exits:
        fail("an exit where none belongs")
    for ch in "GBCAE":
        for x, y in grid.find(ch):
            if not (grid.solid(x, y + 1) or grid.get(x, y + 1) == "C"):
                fail("%s at (%d, %d) stands on nothing" % (ch, x, y))
    for ch in "GB":
        for x, y in grid.find(ch):
            if grid.solid(x, y - 1):
                fail("%s at (%d, %d) has its head in a block" % (ch, x, y))
    if kind == "kill" and grid.count("GB") < kill_target + 3:
        fail("%d guards for a target of %d" % (grid.count("GB"), kill_target))
    open_cells = reachable(grid, (hx, hy))
    for x, y in exits:
        if (x, y) not in open_cells:
            fail("exit at (%d, %d) cannot be reached" % (x, y))
    for digit in range(10):
        signs = grid.find(str(digit))
        if digit < messages and not signs:
            fail("no sign for message %d" % digit)
        if digit >= messages and signs:
            fail("sign %d has no message" % digit)
    for ch in "GBC0123456789":
        for x, y in grid.find(ch):
            if (x, y) not in open_cells:
                fail("%s at (%d, %d) is walled in" % (ch, x, y))
    if problems:
        raise SystemExit("\n".join(problems))


def write_level(path, room_size, header, grid):
    lines = ["%d %d" % room_size] + header + grid.lines()
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))
