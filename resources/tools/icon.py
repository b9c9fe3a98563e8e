"""The program icon: red, green and blue squares overlapping on the diagonal, each with its letter."""

from canvas import Canvas

SIZE = 32
SQUARE = 16  # each square's side; they step by half of it down the diagonal
STEP = 8

# (letter, outline, light edge, fill) from the back square to the front one
SQUARES = [
    ("R", "#7A0000", "#FF7A6E", "#E0241B"),
    ("G", "#005200", "#7FE07A", "#1FA82A"),
    ("B", "#001A7A", "#7FA8FF", "#2458E0"),
]
LETTER_INK = "#FFFFFF"

LETTERS = {
    "R": ["####.",
          "##.##",
          "##.##",
          "####.",
          "##.#.",
          "##.##",
          "##.##"],
    "G": [".####",
          "##...",
          "##...",
          "##.##",
          "##..#",
          "##..#",
          ".####"],
    "B": ["####.",
          "##.##",
          "##.##",
          "####.",
          "##.##",
          "##.##",
          "####."],
}


def _square(canvas, left, top, outline, light, fill):
    canvas.fill_rect(left, top, SQUARE, SQUARE, outline)
    canvas.fill_rect(left + 1, top + 1, SQUARE - 2, SQUARE - 2, fill)
    canvas.hline(left + 1, left + SQUARE - 2, top + 1, light)
    canvas.vline(left + 1, top + 1, top + SQUARE - 2, light)


def _letter(canvas, left, top, letter, shadow):
    glyph = LETTERS[letter]
    canvas.paint_map(left + 1, top + 1, glyph, {"#": shadow})
    canvas.paint_map(left, top, glyph, {"#": LETTER_INK})


def icon():
    """The 32 x 32 icon with a transparent ground."""
    canvas = Canvas(SIZE, SIZE)
    for i, (letter, outline, light, fill) in enumerate(SQUARES):
        corner = i * STEP
        _square(canvas, corner, corner, outline, light, fill)
        _letter(canvas, corner + 2, corner + 2, letter, outline)
    return canvas
