"""Reading an MSI package with msiinfo (Debian package msitools)."""

import shutil
import subprocess

MSIINFO_TIMEOUT_S = 30.0


class MissingTool(Exception):
    """A tool the tests need is not installed."""


def tool(name, package):
    path = shutil.which(name)
    if path is None:
        raise MissingTool(f"missing tool: {name}; install the Debian package: {package}")
    return path


def msiinfo(*args):
    """msiinfo's output as bytes; fails naming the command when msiinfo does."""
    result = subprocess.run(
        [tool("msiinfo", "msitools"), *args], capture_output=True, timeout=MSIINFO_TIMEOUT_S, check=False
    )
    if result.returncode != 0:
        raise AssertionError(f"msiinfo {' '.join(args)} failed ({result.returncode}): {result.stderr.decode()}")
    return result.stdout


def table_names(msi):
    return set(msiinfo("tables", msi).decode().split())


def table(msi, name):
    """The rows of a table as dicts of column name to text (an empty cell is "")."""
    lines = msiinfo("export", msi, name).decode().splitlines()
    columns = lines[0].split("\t")
    # The second line holds the column types, the third the table's name and its key columns.
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(msi):
    return {row["Property"]: row["Value"] for row in table(msi, "Property")}


def stream(msi, name):
    """The bytes of a stream of the package, such as an icon's data."""
    return msiinfo("extract", msi, name)
