"""Text coverage masks rendered by ImageMagick's convert."""

import subprocess


def text_mask(text, font_file, point_size):
    """The ink coverage (rows of 0..1, trimmed to the ink) of text rendered by ImageMagick."""
    pgm = subprocess.run(
        ["convert", "-background", "black", "-fill", "white", "-font", font_file,
         "-pointsize", str(point_size), "label:" + text, "-trim", "+repage",
         "-depth", "8", "pgm:-"],
        check=True, capture_output=True).stdout
    header, pixels = _split_pgm(pgm)
    width, height = header
    return [[pixels[y * width + x] / 255.0 for x in range(width)] for y in range(height)]


def _split_pgm(data):
    """((width, height), pixel bytes) of a binary 8-bit PGM."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P5" or int(fields[3]) != 255:
        raise ValueError("expected an 8-bit binary PGM")
    return (int(fields[1]), int(fields[2])), data[pos + 1:]
