"""A small pixel canvas: colours are "#RRGGBB" strings, None is transparent."""


class Canvas:
    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def fill_rect(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.set(x, y, colour)

    def hline(self, left, right, y, colour):
        for x in range(left, right + 1):
            self.set(x, y, colour)

    def vline(self, x, top, bottom, colour):
        for y in range(top, bottom + 1):
            self.set(x, y, colour)

    def paint_map(self, left, top, char_map, colours):
        """Paints a list of strings; each character is looked up in colours, missing ones are skipped."""
        for dy, line in enumerate(char_map):
            for dx, ch in enumerate(line):
                if ch in colours:
                    self.set(left + dx, top + dy, colours[ch])


def grey(level):
    """The "#RRGGBB" text of a grey with all three channels at level (clamped to 0..255)."""
    v = max(0, min(255, int(round(level))))
    return "#%02X%02X%02X" % (v, v, v)


def from_map(char_map, colours):
    """A canvas sized to char_map (all lines equally long) painted with colours."""
    widths = {len(line) for line in char_map}
    if len(widths) != 1:
        raise ValueError("ragged pixel map: line widths %s" % sorted(widths))
    canvas = Canvas(widths.pop(), len(char_map))
    canvas.paint_map(0, 0, char_map, colours)
    return canvas
