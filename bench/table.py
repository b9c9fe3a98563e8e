"""The benchmark report: each figure beside its reference measured in the same run, and its target.

A measuring step yields Measured values under keys ("startup/huewick/map_ms"); a Row names the keys of
one figure and of its reference, and the target. `lines` joins the two into what the table shows;
`text`, `markdown` and `csv_text` lay it out.
"""

import csv
import io
from dataclasses import dataclass

# Units that convert into one another, by their size in the smallest of them: whole numbers, so that a
# figure converted exactly to its limit still meets it.
UNIT_SIZES = (
    {"ns": 1, "us": 1_000, "ms": 1_000_000, "s": 1_000_000_000},
    {"KiB": 1, "MiB": 1024},
)
NOT_MEASURED = "not measured"
COLUMNS = (
    "figure",
    "value",
    "unit",
    "reference",
    "reference value",
    "ratio",
    "target",
    "holds",
    "runs",
    "screen",
)
# The text and Markdown tables show a value with its unit.
SHOWN_COLUMNS = ("figure", "value", "reference", "value", "ratio", "target", "holds", "runs", "screen")


@dataclass(frozen=True)
class Measured:
    value: float
    unit: str
    runs: str  # how many runs the value is the median of, as the table says it
    screen: str


@dataclass(frozen=True)
class Target:
    limit: float
    kind: str  # "ratio": figure / reference; "value": the figure itself; "growth": figure - reference
    unit: str = ""

    def text(self):
        if self.kind == "ratio":
            return f"<= {number(self.limit)}x"
        sign = "+" if self.kind == "growth" else ""
        return f"<= {sign}{number(self.limit)} {self.unit}".rstrip()


def at_most_times(limit):
    return Target(limit, "ratio")


def at_most(limit, unit):
    return Target(limit, "value", unit)


def grows_at_most(limit, unit):
    return Target(limit, "growth", unit)


@dataclass(frozen=True)
class Row:
    """One figure of the table: keys into the measurements, and what it must meet."""

    name: str
    figure: str
    reference_name: str = ""
    reference: str = ""
    target: Target | None = None
    unit: str = ""  # shown in, when not the figure's own


@dataclass(frozen=True)
class Line:
    name: str
    value: float | None
    unit: str
    reference_name: str
    reference: float | None  # in `unit`, as the value
    ratio: float | None
    target: str
    holds: str  # "yes", "NO", "" without a target, NOT_MEASURED
    runs: str
    screen: str


def convert(value, unit, to_unit):
    """The value in `to_unit`; raises ValueError for units of different kinds."""
    if unit == to_unit:
        return value
    for sizes in UNIT_SIZES:
        if unit in sizes and to_unit in sizes:
            return value * sizes[unit] / sizes[to_unit]
    raise ValueError(f"cannot convert {unit!r} to {to_unit!r}")


def line(row, measured):
    """The row's line of the table from the measurements (a dict of key: Measured)."""
    figure = measured.get(row.figure)
    reference = measured.get(row.reference) if row.reference else None
    target = row.target.text() if row.target else ""
    if figure is None or (row.reference and reference is None):
        return Line(row.name, None, row.unit, row.reference_name, None, None, target, NOT_MEASURED, "", "")
    unit = row.unit or figure.unit
    ours = convert(figure.value, figure.unit, unit)
    theirs = convert(reference.value, reference.unit, unit) if reference else None
    ratio = ours / theirs if theirs else None
    holds = _holds(row.target, ours, theirs, ratio, unit)
    return Line(
        row.name, ours, unit, row.reference_name, theirs, ratio, target, holds, figure.runs, figure.screen
    )


def _holds(target, figure, reference, ratio, unit):
    if target is None:
        return ""
    if target.kind == "ratio":
        held = ratio is not None and ratio <= target.limit
    elif target.kind == "value":
        held = convert(figure, unit, target.unit) <= target.limit
    else:
        held = convert(figure - reference, unit, target.unit) <= target.limit
    return "yes" if held else "NO"


def lines(rows, measured):
    return [line(row, measured) for row in rows]


def number(value):
    """Three significant digits, whole numbers from 100 up (with thousands separated), none for None."""
    if value is None:
        return ""
    if abs(value) >= 100:
        return f"{value:,.0f}"
    return f"{value:.3g}"


def quantity(value, unit):
    """A number with its unit, or nothing without a number."""
    return f"{number(value)} {unit}".rstrip() if value is not None else ""


def _cells(entry):
    return (
        entry.name,
        quantity(entry.value, entry.unit),
        entry.reference_name,
        quantity(entry.reference, entry.unit),
        f"{entry.ratio:.2f}" if entry.ratio is not None else "",
        entry.target,
        entry.holds,
        entry.runs,
        entry.screen,
    )


def text(entries):
    """An aligned plain-text table."""
    table = [SHOWN_COLUMNS, *(_cells(e) for e in entries)]
    widths = [max(len(row[i]) for row in table) for i in range(len(SHOWN_COLUMNS))]
    numeric = {1, 3, 4}
    out = []
    for row in table:
        cells = [
            cell.rjust(width) if i in numeric else cell.ljust(width)
            for i, (cell, width) in enumerate(zip(row, widths))
        ]
        out.append("  ".join(cells).rstrip())
    return "\n".join(out) + "\n"


def markdown(entries):
    def row(cells):
        return "| " + " | ".join(cell.replace("|", "\\|") for cell in cells) + " |"

    align = ["---", "---:", "---", "---:", "---:", "---", "---", "---", "---"]
    return "\n".join([row(SHOWN_COLUMNS), row(align), *(row(_cells(e)) for e in entries)]) + "\n"


def csv_text(entries):
    """CSV with the numbers unrounded, for reading by a program."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(COLUMNS)
    for e in entries:
        values = ("" if v is None else repr(v) for v in (e.value, e.reference, e.ratio))
        value, reference, ratio = values
        writer.writerow(
            (e.name, value, e.unit, e.reference_name, reference, ratio, e.target, e.holds, e.runs, e.screen)
        )
    return out.getvalue()
