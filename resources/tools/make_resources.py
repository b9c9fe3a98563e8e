#!/usr/bin/env python3
"""Regenerates resources/xpm/*.xpm: python3 resources/tools/make_resources.py (needs ImageMagick's convert)."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artwork import main_artwork, palette_strip  # noqa: E402
from cursors import cursors  # noqa: E402
from glyphs import glyphs  # noqa: E402
from icon import icon  # noqa: E402
from rulers import rulers  # noqa: E402
from xpm import write_xpm  # noqa: E402

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "xpm")


def pictures():
    """(name, canvas, hot spot or None) for every resource."""
    found = [(name, canvas, hotspot) for name, canvas, hotspot in cursors()]
    found.append(("MAINICON", icon(), None))
    found.append(("MAIN_ARTWORK", main_artwork(), None))
    found.append(("PALETTE_STRIP", palette_strip(), None))
    found += [(name, canvas, None) for name, canvas in glyphs() + rulers()]
    return found


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, canvas, hotspot in pictures():
        write_xpm(os.path.join(OUT_DIR, name + ".xpm"), name, canvas, hotspot)


if __name__ == "__main__":
    main()
