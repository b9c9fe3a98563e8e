"""A float grey canvas, quantised to a fixed ramp of at most 64 greys when written."""

import math

from canvas import Canvas, grey

LEVELS = 64  # the XPM palette budget for the greyscale artwork


def quantise(level):
    """The nearest of LEVELS evenly spaced greys from 0 to 255."""
    step = 255.0 / (LEVELS - 1)
    return round(max(0.0, min(255.0, level)) / step) * step


class GreyCanvas:
    """Greys 0..255 addressed in the coordinates of the window the picture is drawn on at origin."""

    def __init__(self, width, height, level, origin=(0, 0)):
        self.width = width
        self.height = height
        self.origin = origin
        self.px = [[float(level)] * width for _ in range(height)]

    def _index(self, x, y):
        col, row = x - self.origin[0], y - self.origin[1]
        return (col, row) if 0 <= col < self.width and 0 <= row < self.height else None

    def set(self, x, y, level):
        at = self._index(x, y)
        if at:
            self.px[at[1]][at[0]] = float(level)

    def blend(self, x, y, level, alpha):
        at = self._index(x, y)
        if at and alpha > 0:
            self.px[at[1]][at[0]] += (level - self.px[at[1]][at[0]]) * min(1.0, alpha)

    def vgradient(self, left, top, right, bottom, top_level, bottom_level):
        span = max(1, bottom - top)
        for y in range(top, bottom + 1):
            level = top_level + (bottom_level - top_level) * (y - top) / span
            for x in range(left, right + 1):
                self.set(x, y, level)

    def hline(self, left, right, y, level):
        for x in range(left, right + 1):
            self.set(x, y, level)

    def vline(self, x, top, bottom, level):
        for y in range(top, bottom + 1):
            self.set(x, y, level)

    def bevel(self, left, top, right, bottom, top_left_level, bottom_right_level):
        """A one-pixel frame: top and left edges in one grey, bottom and right in the other."""
        self.hline(left, right, top, top_left_level)
        self.vline(left, top, bottom, top_left_level)
        self.hline(left, right, bottom, bottom_right_level)
        self.vline(right, top + 1, bottom, bottom_right_level)

    def lighten_disc(self, cx, cy, radius, amount):
        """Adds amount to the greys under an anti-aliased disc (4 x 4 samples a pixel)."""
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                inside = sum(1 for i in range(4) for j in range(4)
                             if math.hypot(x + (i + 0.5) / 4 - cx, y + (j + 0.5) / 4 - cy) <= radius)
                at = self._index(x, y)
                if at and inside:
                    self.px[at[1]][at[0]] += amount * inside / 16.0

    def stamp(self, left, top, mask, level):
        """Blends level through a coverage mask (rows of 0..1)."""
        for dy, row in enumerate(mask):
            for dx, coverage in enumerate(row):
                self.blend(left + dx, top + dy, level, coverage)

    def to_canvas(self):
        canvas = Canvas(self.width, self.height)
        for row in range(self.height):
            for col in range(self.width):
                canvas.set(col, row, grey(quantise(self.px[row][col])))
        return canvas
