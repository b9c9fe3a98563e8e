"""Runs one Google Benchmark program and reads its JSON report into table measurements.

Keys are PROGRAM/BENCHMARK/FIELD: FIELD is real_time or cpu_time (in the benchmark's time unit) or a
counter, whose unit is its name's last part (opening_ms, rss_after_1_KiB; none for tick_per_read).
With repetitions, each value is the median over them.
"""

import json
import os
import statistics
import subprocess

from table import UNIT_SIZES, Measured

RUN_TIMEOUT_S = 900
# Parts of a run name that say how a benchmark ran rather than which it is.
RUN_OPTIONS = (
    "iterations:",
    "repeats:",
    "min_time:",
    "min_warmup_time:",
    "threads:",
    "real_time",
    "manual_time",
)
# Fields of a run that are not counters.
RUN_FIELDS = {
    "name",
    "family_index",
    "per_family_instance_index",
    "run_name",
    "run_type",
    "repetitions",
    "repetition_index",
    "threads",
    "iterations",
    "real_time",
    "cpu_time",
    "time_unit",
    "aggregate_name",
    "aggregate_unit",
    "error_occurred",
    "error_message",
    "label",
}


class BenchmarkError(Exception):
    """A benchmark program failed or reported an error."""


def benchmark_name(run_name):
    return "/".join(part for part in run_name.split("/") if not part.startswith(RUN_OPTIONS))


def counter_unit(name):
    suffix = name.rsplit("_", 1)[-1]
    return suffix if any(suffix in sizes for sizes in UNIT_SIZES) else ""


def measurements(program, report, screen, runs=None):
    """Measured values from a parsed JSON report; `runs` may say per benchmark what one repetition is."""
    by_benchmark = {}
    for run in report["benchmarks"]:
        if run.get("run_type", "iteration") != "iteration":
            continue  # aggregates: the medians are taken here, over the repetitions themselves
        if run.get("error_occurred"):
            raise BenchmarkError(f"{program} {run['run_name']}: {run.get('error_message', 'error')}")
        by_benchmark.setdefault(benchmark_name(run["run_name"]), []).append(run)
    measured = {}
    for name, repetitions in by_benchmark.items():
        one = (runs or {}).get(name, f"{repetitions[0]['iterations']:,}")
        said = f"{len(repetitions)} x {one}" if len(repetitions) > 1 else one
        fields = {key: counter_unit(key) for key in repetitions[0] if key not in RUN_FIELDS}
        fields.update(real_time=repetitions[0]["time_unit"], cpu_time=repetitions[0]["time_unit"])
        for field, unit in fields.items():
            value = statistics.median(run[field] for run in repetitions)
            measured[f"{program}/{name}/{field}"] = Measured(value, unit, said, screen)
    return measured


def run(build_dir, program, env, screen, repetitions=1, benchmarks=None, runs=None):
    """Runs bench/PROGRAM with the environment and returns its measurements; `benchmarks` is a filter."""
    argv = [os.path.join(build_dir, "bench", program), "--benchmark_format=json"]
    if repetitions > 1:
        argv.append(f"--benchmark_repetitions={repetitions}")
    if benchmarks:
        argv.append(f"--benchmark_filter={benchmarks}")
    result = subprocess.run(
        argv, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=RUN_TIMEOUT_S
    )
    if result.returncode != 0:
        raise BenchmarkError(f"{program} exited with {result.returncode}: {result.stderr.decode().strip()}")
    return measurements(program, json.loads(result.stdout), screen, runs)
