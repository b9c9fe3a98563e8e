"""Writes a Canvas as an XPM3 picture declared as a C array the program compiles in."""

# Colour keys: printable, no blank (naive parsers split on it), no '"' or '\\' (C escapes).
KEY_CHARS = (".#+@$%&*=-;:>,<1234567890qwertyuiopasdfghjklzxcvbnm"
             "MNBVCXZASDFGHJKLPIUYTREWQ!~^/()_`'][{}|")


def _keys(count):
    """`count` distinct pixel codes, all one character long or all two, and that length."""
    if count <= len(KEY_CHARS):
        return list(KEY_CHARS[:count]), 1
    if count > len(KEY_CHARS) ** 2:
        raise ValueError("too many colours: %d" % count)
    return [a + b for a in KEY_CHARS for b in KEY_CHARS][:count], 2


def to_xpm(name, canvas, hotspot=None):
    """The text of an XPM3 file holding canvas as `static const char* const <name>_xpm[]`."""
    colours = sorted({c for row in canvas.rows for c in row}, key=lambda c: (c is not None, c or ""))
    keys, cpp = _keys(len(colours))
    key_of = dict(zip(colours, keys))
    values = "%d %d %d %d" % (canvas.width, canvas.height, len(colours), cpp)
    if hotspot is not None:
        values += " %d %d" % hotspot
    lines = [values]
    lines += ["%s c %s" % (key_of[c], c if c is not None else "None") for c in colours]
    lines += ["".join(key_of[c] for c in row) for row in canvas.rows]
    body = ",\n".join('"%s"' % line for line in lines)
    return "/* XPM */\nstatic const char* const %s_xpm[] = {\n%s\n};\n" % (name, body)


def write_xpm(path, name, canvas, hotspot=None):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(to_xpm(name, canvas, hotspot))
