"""The rulers' handle pictures: orange arrows on black."""

from canvas import from_map

COLOURS = {".": "#000000", "o": "#FF8000"}

# 17 x 17 with the arrows inside the top-left 16 x 16: the horizontal ruler cuts the last row and column.
MOVE = [
    ".................",
    "........o........",
    ".......ooo.......",
    "......ooooo......",
    "........o........",
    "........o........",
    "...o....o....o...",
    "..oo....o....oo..",
    ".ooooooooooooooo.",
    "..oo....o....oo..",
    "...o....o....o...",
    "........o........",
    "........o........",
    "......ooooo......",
    ".......ooo.......",
    "........o........",
    ".................",
]

HRESIZE = [
    "................",
    "................",
    "................",
    "................",
    "....o......o....",
    "...oo......oo...",
    "..ooo......ooo..",
    ".oooooooooooooo.",
    ".oooooooooooooo.",
    "..ooo......ooo..",
    "...oo......oo...",
    "....o......o....",
    "................",
    "................",
    "................",
    "................",
]

VRESIZE = ["".join(row[x] for row in HRESIZE) for x in range(16)]


def rulers():
    """(name, canvas) for the rulers' move and resize pictures."""
    return [("RULER_MOVE", from_map(MOVE, COLOURS)),
            ("RULER_HRESIZE", from_map(HRESIZE, COLOURS)),
            ("RULER_VRESIZE", from_map(VRESIZE, COLOURS))]
