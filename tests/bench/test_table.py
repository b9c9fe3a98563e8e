"""The benchmark table: ratios and targets across units, missing measurements, and Google Benchmark's JSON."""

import csv
import io
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import gbench  # noqa: E402
import table  # noqa: E402
from table import Measured, Row, at_most, at_most_times, grows_at_most  # noqa: E402


def measured(value, unit):
    return Measured(value, unit, "5 x 60", "Xvfb 1920x1080")


def ms(value):
    return measured(value, "ms")


def mib(value):
    return measured(value, "MiB")


class Holds(unittest.TestCase):
    # (what, figure, reference or None, target, holds, ratio or None)
    CASES = (
        ("a ratio at its limit holds", ms(13), ms(10), at_most_times(1.3), "yes", 1.3),
        ("a ratio over its limit misses", ms(13.1), ms(10), at_most_times(1.3), "NO", 1.31),
        ("the reference in the figure's unit", measured(600, "us"), ms(0.5), at_most_times(1.1), "NO", 1.2),
        ("a limit in another unit", measured(560_900, "ns"), None, at_most(1, "ms"), "yes", None),
        ("at a limit in another unit", measured(1_000_000, "ns"), None, at_most(1, "ms"), "yes", None),
        ("over a limit in another unit", measured(1_200_000, "ns"), None, at_most(1, "ms"), "NO", None),
        ("growth within its slack", mib(33.58), mib(33.52), grows_at_most(1, "MiB"), "yes", None),
        ("growth over a slack in another unit", mib(33.1), mib(32), grows_at_most(1024, "KiB"), "NO", None),
        ("a count that grew by one", measured(4, ""), measured(3, ""), grows_at_most(0, ""), "NO", None),
        ("no target, nothing to hold", ms(7), ms(7), None, "", 1.0),
    )

    def test_cases(self):
        for what, figure, reference, target, holds, ratio in self.CASES:
            with self.subTest(what):
                data = {"f": figure, **({"r": reference} if reference else {})}
                row = Row(what, "f", "ref", "r", target) if reference else Row(what, "f", target=target)
                entry = table.line(row, data)
                self.assertEqual(entry.holds, holds)
                if ratio is not None:
                    self.assertAlmostEqual(entry.ratio, ratio)

    def test_a_missing_reference_is_not_measured_rather_than_compared(self):
        entry = table.line(Row("x", "f", "ref", "r", at_most_times(2)), {"f": ms(1)})
        self.assertEqual((entry.holds, entry.value, entry.ratio), (table.NOT_MEASURED, None, None))

    def test_a_row_shows_its_own_unit(self):
        entry = table.line(Row("x", "f", "ref", "r", unit="us"), {"f": ms(2), "r": measured(500, "us")})
        self.assertEqual((entry.value, entry.reference, entry.unit), (2000, 500, "us"))
        self.assertIn("2,000 us", table.text([entry]))

    def test_units_of_different_kinds_do_not_convert(self):
        with self.assertRaises(ValueError):
            table.convert(1, "ms", "KiB")


class Layout(unittest.TestCase):
    def test_numbers(self):
        for value, shown in ((1234.5, "1,234"), (31.27, "31.3"), (0.01234, "0.0123"), (None, "")):
            with self.subTest(value):
                self.assertEqual(table.number(value), shown)

    def test_csv_keeps_the_unrounded_numbers(self):
        entry = table.line(Row("a, b", "f", "ref", "r"), {"f": mib(31.27), "r": mib(24.01)})
        rows = list(csv.reader(io.StringIO(table.csv_text([entry]))))
        self.assertEqual(rows[1][:6], ["a, b", "31.27", "MiB", "ref", "24.01", repr(31.27 / 24.01)])

    def test_markdown_has_a_row_per_entry_and_keeps_bars_out_of_cells(self):
        entry = table.line(Row("a | b", "f"), {"f": ms(1)})
        text = table.markdown([entry, entry]).splitlines()
        self.assertEqual(len(text), 4)
        self.assertEqual(text[2].count(" | "), text[0].count(" | "))


class GoogleBenchmarkReport(unittest.TestCase):
    def run_entry(self, name, repetition, real, **counters):
        return {
            "name": name,
            "run_name": name,
            "run_type": "iteration",
            "repetitions": 3,
            "repetition_index": repetition,
            "iterations": 60,
            "real_time": real,
            "cpu_time": real / 2,
            "time_unit": "ms",
            **counters,
        }

    def report(self):
        name = "Opening/iterations:60"
        runs = [
            self.run_entry(name, i, real, opening_ms=opening, ratio=opening / 10)
            for i, (real, opening) in enumerate(((9, 31), (1, 30), (5, 99)))
        ]
        mean = self.run_entry(name, 0, 1000, opening_ms=1000, ratio=1)
        mean.update(run_type="aggregate", aggregate_name="mean")
        return {"benchmarks": [*runs, mean]}

    def test_medians_over_repetitions_without_the_aggregates(self):
        found = gbench.measurements("p", self.report(), "Xvfb", {"Opening": "60 alternating"})
        self.assertEqual(found["p/Opening/real_time"], Measured(5, "ms", "3 x 60 alternating", "Xvfb"))
        self.assertEqual(found["p/Opening/opening_ms"].value, 31)
        self.assertEqual(found["p/Opening/opening_ms"].unit, "ms")
        self.assertEqual(found["p/Opening/ratio"].unit, "")
        self.assertNotIn("p/Opening/iterations", found)

    def test_an_error_in_a_run_is_raised(self):
        report = self.report()
        report["benchmarks"][1].update(error_occurred=True, error_message="grew by 2 MiB")
        with self.assertRaisesRegex(gbench.BenchmarkError, "grew by 2 MiB"):
            gbench.measurements("p", report, "Xvfb")


if __name__ == "__main__":
    unittest.main()
