"""The main window's greyscale artwork (Image1) and the strip under the web palette (Image2).

All positions are the main window's client coordinates.
"""

import math

from greys import GreyCanvas
from text_mask import text_mask

ART_ORIGIN = (1, 1)
ART_SIZE = (454, 73)

# Light toolbar band behind the dark blue glyphs, charcoal body behind the white labels.
BAND_TOP, BAND_BOTTOM = 1, 21
BODY_TOP, BODY_BOTTOM = 23, 73
ART_LEFT, ART_RIGHT = 1, 454
MEMO_RIGHT = 94  # the test-text box covers everything left of this

BAND_TOP_LEVEL, BAND_BOTTOM_LEVEL = 236, 206
BAND_HIGHLIGHT, BAND_SHADE = 250, 178
BODY_TOP_LEVEL, BODY_BOTTOM_LEVEL = 64, 50
SEAM_DARK, BODY_HIGHLIGHT = 24, 84
WELL_TOP_LEVEL, WELL_BOTTOM_LEVEL = 40, 34  # recessed wells, darker than the body
WELL_SHADOW, WELL_RIM = 20, 96

# Etched toolbar separators between the button groups.
SEPARATORS = (105, 162, 293, 388)
SEPARATOR_TOP, SEPARATOR_BOTTOM = 4, 18
ETCH_DARK, ETCH_LIGHT = 160, 252

WORDMARK = "Huewick"
WORDMARK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
WORDMARK_POINTS = 12
WORDMARK_SPAN = (163, 292)  # the free band between the FG button and the ruler buttons
WORDMARK_INK, WORDMARK_RIM = 128, 255

# (left, top, right, bottom) of the wells framing the channel editor and the swatch/code group.
CHANNEL_WELL = (107, 25, 291, 72)
CODE_WELL = (300, 25, 415, 72)

# Emblem in the free corner at the right: three discs that lighten where they overlap, as light mixes.
EMBLEM_CENTRE = (435.0, 48.5)
EMBLEM_RADIUS = 6.5
EMBLEM_SPREAD = 5.0  # distance of each disc's centre from the emblem's centre
EMBLEM_LIGHT = 22

STRIP_ORIGIN = (95, 129)
STRIP_SIZE = (362, 29)
STRIP_TOP = 135  # the palette picture covers the rows above
WINDOW_RIGHT, WINDOW_BOTTOM = 455, 151
READOUT_WELL = (385, 136, 454, 150)  # behind the palette's hover label


def _toolbar(art):
    art.vgradient(ART_LEFT, BAND_TOP, ART_RIGHT, BAND_BOTTOM, BAND_TOP_LEVEL, BAND_BOTTOM_LEVEL)
    art.hline(ART_LEFT, ART_RIGHT, BAND_TOP, BAND_HIGHLIGHT)
    art.hline(ART_LEFT, ART_RIGHT, BAND_BOTTOM, BAND_SHADE)
    for x in SEPARATORS:
        art.vline(x, SEPARATOR_TOP, SEPARATOR_BOTTOM, ETCH_DARK)
        art.vline(x + 1, SEPARATOR_TOP, SEPARATOR_BOTTOM, ETCH_LIGHT)


def _wordmark(art):
    mask = text_mask(WORDMARK, WORDMARK_FONT, WORDMARK_POINTS)
    width, height = len(mask[0]), len(mask)
    left = (WORDMARK_SPAN[0] + WORDMARK_SPAN[1] + 1 - width) // 2
    top = (BAND_TOP + BAND_BOTTOM + 1 - height) // 2
    art.stamp(left + 1, top + 1, mask, WORDMARK_RIM)
    art.stamp(left, top, mask, WORDMARK_INK)


def _body(art):
    art.hline(ART_LEFT, ART_RIGHT, BODY_TOP - 1, SEAM_DARK)
    art.vgradient(ART_LEFT, BODY_TOP, ART_RIGHT, BODY_BOTTOM, BODY_TOP_LEVEL, BODY_BOTTOM_LEVEL)
    art.hline(MEMO_RIGHT, ART_RIGHT, BODY_TOP, BODY_HIGHLIGHT)


def _well(art, left, top, right, bottom):
    art.vgradient(left, top, right, bottom, WELL_TOP_LEVEL, WELL_BOTTOM_LEVEL)
    art.bevel(left, top, right, bottom, WELL_SHADOW, WELL_RIM)


def _emblem(art):
    cx, cy = EMBLEM_CENTRE
    for angle in (90, 210, 330):
        x = cx + EMBLEM_SPREAD * math.cos(math.radians(angle))
        y = cy - EMBLEM_SPREAD * math.sin(math.radians(angle))
        art.lighten_disc(x, y, EMBLEM_RADIUS, EMBLEM_LIGHT)


def main_artwork():
    """The 454 x 73 picture behind the toolbar and the colour controls."""
    art = GreyCanvas(*ART_SIZE, BODY_BOTTOM_LEVEL, ART_ORIGIN)
    _toolbar(art)
    _wordmark(art)
    _body(art)
    _well(art, *CHANNEL_WELL)
    _well(art, *CODE_WELL)
    _emblem(art)
    return art.to_canvas()


def palette_strip():
    """The 362 x 29 strip behind the palette caption and the hover label."""
    art = GreyCanvas(*STRIP_SIZE, BODY_BOTTOM_LEVEL, STRIP_ORIGIN)
    left, right = STRIP_ORIGIN[0], WINDOW_RIGHT
    art.vgradient(left, STRIP_TOP, right, WINDOW_BOTTOM, BODY_TOP_LEVEL, BODY_BOTTOM_LEVEL)
    art.hline(left, right, STRIP_TOP, BODY_HIGHLIGHT)
    art.hline(left, right, WINDOW_BOTTOM, SEAM_DARK)
    art.vline(right, STRIP_TOP, WINDOW_BOTTOM, SEAM_DARK)
    _well(art, *READOUT_WELL)
    return art.to_canvas()
