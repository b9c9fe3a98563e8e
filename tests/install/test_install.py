"""What `cmake --install` and `cpack` deliver, checked as a desktop and a Debian system read it.

`stage` installs the build into a private DESTDIR with the prefix /usr; the other scenarios look at that tree:
the exact file list, the menu entry and the AppStream metadata through the desktop's own validators, the icon
pictures against the program's icon, and the installed program started from its menu entry's Exec line on a
private Xvfb. `deb` builds the .deb with cpack and reads its control fields and file list with dpkg-deb.
Usage: test_install.py --source DIR --build DIR --work DIR --version VERSION SCENARIO
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import traceback
import xml.etree.ElementTree as ElementTree
from configparser import ConfigParser

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import App, XServer, expect_equal  # noqa: E402

# The application id names the menu entry, the icon and the AppStream component; desktops and software
# centres key on it, so it never changes.
APP_ID = "org.huewick.Huewick"
PACKAGE = "huewick"
PREFIX = "/usr"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
ICON_XPM = os.path.join("resources", "xpm", "MAINICON.xpm")
# Runtime libraries that dpkg-shlibdeps must find for the binary, and the fonts the windows are drawn for.
LIBRARY_DEPENDS = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")
# Opened only on Wayland sessions: the screen cast's and the screenshot's.
LIBRARY_RECOMMENDS = ("libpipewire-0.3-0", "libdeflate0")
FONT_DEPENDS = ("fonts-wine", "fonts-liberation2", "fonts-dejavu-core", "fonts-dejavu-extra")
INSTALL_TIMEOUT_S = 60
CPACK_TIMEOUT_S = 240
TOOL_TIMEOUT_S = 30

TOOL_PACKAGES = {
    "cmake": "cmake",
    "cpack": "cmake",
    "desktop-file-validate": "desktop-file-utils",
    "appstreamcli": "appstream",
    "convert": "imagemagick",
    "dpkg": "dpkg",
    "dpkg-deb": "dpkg",
    "dpkg-shlibdeps": "dpkg-dev",
    "xprop": "x11-utils",
    "groff": "groff",
}


def expected_files():
    """Every file the installation owns, relative to the root, without the leading slash."""
    usr = PREFIX.lstrip("/")
    files = {
        f"{usr}/bin/huewick",
        f"{usr}/share/applications/{APP_ID}.desktop",
        f"{usr}/share/metainfo/{APP_ID}.metainfo.xml",
        f"{usr}/share/doc/{PACKAGE}/copyright",
        f"{usr}/share/man/man1/huewick.1",
    }
    files |= {f"{usr}/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def tool(name):
    path = shutil.which(name)
    if path is None:
        package = TOOL_PACKAGES[name]
        raise harness.HarnessError(f"missing tool {name}; install the Debian package {package}")
    return path


def run(argv, timeout=TOOL_TIMEOUT_S, env=None):
    """Runs a tool; returns its completed process with text output, failing with that output when it fails."""
    result = subprocess.run(
        [tool(argv[0]), *argv[1:]],
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
        timeout=timeout,
        env=env,
    )
    if result.returncode != 0:
        output = result.stdout + result.stderr
        raise AssertionError(f"{' '.join(argv)} failed ({result.returncode}):\n{output}")
    return result


def files_under(root):
    """Relative paths of the files (not folders) in the tree at root."""
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def staged(config, relative):
    return os.path.join(config.stage, PREFIX.lstrip("/"), relative)


def read_desktop_entry(path):
    parser = ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    if not parser.read(path, encoding="utf-8"):
        raise AssertionError(f"no menu entry at {path}")
    return parser["Desktop Entry"]


def desktop_entry(config):
    return read_desktop_entry(staged(config, f"share/applications/{APP_ID}.desktop"))


def read_xpm(path):
    """The icon's pixels as rows of (r, g, b, a) with a 0 or 255, read from its XPM text."""
    with open(path, encoding="ascii") as source:
        strings = re.findall(r'"([^"]*)"', source.read())
    width, height, colours, cpp = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1 : 1 + colours]:
        code, value = line[:cpp], line[cpp:].split()[-1]
        palette[code] = (0, 0, 0, 0) if value == "None" else (*bytes.fromhex(value.lstrip("#")), 255)
    rows = strings[1 + colours : 1 + colours + height]
    return [[palette[row[x * cpp : (x + 1) * cpp]] for x in range(width)] for row in rows]


def read_png(path):
    """The PNG's pixels as rows of (r, g, b, a), decoded by ImageMagick, not by our own code."""
    size = run(["convert", path, "-format", "%w %h", "info:"]).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(
        [tool("convert"), path, "-depth", "8", "rgba:-"],
        capture_output=True,
        check=True,
        timeout=TOOL_TIMEOUT_S,
    ).stdout
    expect_equal(len(raw), 4 * width * height, f"RGBA bytes of {path}")
    pixel = lambda x, y: tuple(raw[4 * (y * width + x) : 4 * (y * width + x) + 4])  # noqa: E731
    return [[pixel(x, y) for x in range(width)] for y in range(height)]


def visible(pixel):
    """A pixel as the eye sees it: a fully transparent one has no colour."""
    return (0, 0, 0, 0) if pixel[3] == 0 else pixel


def covered(target, source, i):
    """The source pixels that target pixel i of `target` pixels overlaps when `source` pixels are scaled."""
    first = i * source // target
    last = -(-(i + 1) * source // target) - 1
    return range(first, last + 1)


# Scenarios.


def scenario_stage(config):
    shutil.rmtree(config.stage, ignore_errors=True)
    env = dict(os.environ, DESTDIR=config.stage)
    run(["cmake", "--install", config.build, "--prefix", PREFIX], timeout=INSTALL_TIMEOUT_S, env=env)


def scenario_layout(config):
    expect_equal(files_under(config.stage), expected_files(), "installed files")
    binary = staged(config, "bin/huewick")
    if not os.access(binary, os.X_OK):
        raise AssertionError(f"{binary} is not executable")
    with open(staged(config, f"share/doc/{PACKAGE}/copyright"), "rb") as installed:
        with open(os.path.join(config.source, "LICENSE"), "rb") as source:
            expect_equal(installed.read(), source.read(), "installed copyright")


def scenario_desktop_entry(config):
    path = staged(config, f"share/applications/{APP_ID}.desktop")
    report = run(["desktop-file-validate", path]).stdout
    # Hints are advice (two main categories put the entry in two menus, as intended); warnings are faults.
    faults = [line for line in report.splitlines() if ": hint: " not in line]
    expect_equal(faults, [], "desktop-file-validate errors and warnings")
    entry = desktop_entry(config)
    for key, value in (("Type", "Application"), ("Name", "Huewick"), ("Terminal", "false")):
        expect_equal(entry.get(key), value, f"the menu entry's {key}")
    # KWin finds the running program's entry, and the screenshots it may take, by the program's full path.
    expect_equal(shlex.split(entry["Exec"]), [f"{PREFIX}/bin/huewick"], "the menu entry's command")
    expect_equal(entry.get("Icon"), APP_ID, "the menu entry's icon name")
    categories = entry["Categories"].split(";")
    for category in ("Graphics", "Development"):
        if category not in categories:
            raise AssertionError(f"the menu entry is not listed under {category}: {entry['Categories']}")


def scenario_metainfo(config):
    path = staged(config, f"share/metainfo/{APP_ID}.metainfo.xml")
    run(["appstreamcli", "validate", "--no-net", "--strict", path])
    # The tree check also finds the desktop file that the metadata names as its launchable.
    run(["appstreamcli", "validate-tree", "--no-net", "--strict", staged(config, "")])
    component = ElementTree.parse(path).getroot()
    expect_equal(component.get("type"), "desktop-application", "component type")
    expect_equal(component.findtext("id"), APP_ID, "component id")
    expect_equal(component.findtext("launchable[@type='desktop-id']"), f"{APP_ID}.desktop", "launchable")
    expect_equal(component.findtext("provides/binary"), "huewick", "provided binary")
    expect_equal(component.findtext("project_license"), "MIT", "project licence")
    releases = [release.get("version") for release in component.iterfind("releases/release")]
    expect_equal(releases, [config.version], "released versions")


def scenario_icons(config):
    icon = read_xpm(os.path.join(config.source, ICON_XPM))
    if not any(pixel[3] == 0 for row in icon for pixel in row):
        raise AssertionError("the icon has no transparent pixel, so its mask would go unchecked")
    side = len(icon)
    for size in ICON_SIZES:
        path = staged(config, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
        png = read_png(path)
        expect_equal((len(png[0]), len(png)), (size, size), f"size of {path}")
        # Nearest-neighbour scaling: each pixel is exactly one of the icon's pixels it lies over, so no
        # colour is blended and the mask stays all-or-nothing.
        for y, row in enumerate(png):
            for x, pixel in enumerate(row):
                under = {icon[sy][sx] for sy in covered(size, side, y) for sx in covered(size, side, x)}
                if visible(pixel) not in under:
                    raise AssertionError(f"{size}px icon at {x}, {y}: {pixel} is none of {sorted(under)}")
        last = size - 1
        for x, y in ((0, 0), (last, 0), (0, last), (last, last)):
            sx, sy = (0 if x == 0 else side - 1), (0 if y == 0 else side - 1)
            expect_equal(png[y][x][3], icon[sy][sx][3], f"alpha of the {size}px icon's corner {x}, {y}")


def scenario_manual(config):
    page = staged(config, "share/man/man1/huewick.1")
    # -ww: every warning groff knows, each a fault of the page.
    rendered = run(["groff", "-man", "-Tutf8", "-P", "-cbou", "-ww", page])
    expect_equal(rendered.stderr, "", "groff's warnings about the manual page")
    text = rendered.stdout
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"):
        if not re.search(rf"^{section}$", text, re.MULTILINE):
            raise AssertionError(f"the manual page has no {section} section")
    if f"huewick {config.version}" not in text:
        raise AssertionError(f"the manual page does not name version {config.version}")
    # Every option the program's own usage lists is described.
    usage = subprocess.run(
        [staged(config, "bin/huewick"), "--help"], capture_output=True, text=True, timeout=TOOL_TIMEOUT_S, check=True
    ).stdout
    options = sorted(set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", usage)))
    missing = [option for option in options if not re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", text)]
    expect_equal(missing, [], f"options of --help ({', '.join(options)}) missing from the manual page")


class StagedServer(XServer):
    """An X server whose clients find the staged programs first on PATH, as after installing them."""

    def __init__(self, bin_dir):
        super().__init__(window_manager=False)
        self._bin_dir = bin_dir

    def env(self):
        env = super().env()
        env["PATH"] = f"{self._bin_dir}:{env['PATH']}"
        return env


def wm_class(server, window):
    """The class (second) part of a window's WM_CLASS property."""
    result = subprocess.run(
        [tool("xprop"), "-id", window, "WM_CLASS"],
        env=server.env(),
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
        timeout=TOOL_TIMEOUT_S,
        check=True,
    )
    parts = re.findall(r'"([^"]*)"', result.stdout)
    if len(parts) != 2:
        raise AssertionError(f"the window has no WM_CLASS: {result.stdout.strip()!r}")
    return parts[1]


def scenario_launch(config):
    entry = desktop_entry(config)
    bin_dir = staged(config, "bin")
    # The entry's full path, found under the staged root as it would be under /.
    command = shlex.split(entry["Exec"])
    command[0] = os.path.join(config.stage, command[0].lstrip("/"))
    with StagedServer(bin_dir) as server, App(server, command) as app:
        started = os.path.realpath(f"/proc/{app.process.pid}/exe")
        expect_equal(started, os.path.realpath(os.path.join(bin_dir, "huewick")), "the started program")
        # The desktop ties the window to its entry through the class of WM_CLASS, compared exactly.
        expect_equal(wm_class(server, app.window), entry["StartupWMClass"], "the window's class")


def scenario_deb(config):
    out = os.path.join(config.work, "package")
    shutil.rmtree(out, ignore_errors=True)
    tool("dpkg-shlibdeps")
    run(
        ["cpack", "--config", os.path.join(config.build, "CPackConfig.cmake"), "-G", "DEB", "-B", out],
        timeout=CPACK_TIMEOUT_S,
    )
    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
    deb = os.path.join(out, f"{PACKAGE}_{config.version}_{architecture}.deb")
    if not os.path.isfile(deb):
        raise AssertionError(f"cpack made no {os.path.basename(deb)}; {out} holds {sorted(os.listdir(out))}")

    fields = dict(
        line.split(": ", 1) for line in run(["dpkg-deb", "-f", deb]).stdout.splitlines() if ": " in line
    )
    for key, value in (
        ("Package", PACKAGE),
        ("Version", config.version),
        ("Architecture", architecture),
        ("Section", "graphics"),
    ):
        expect_equal(fields.get(key), value, f"control field {key}")
    if "@" not in fields.get("Maintainer", ""):
        raise AssertionError(f"the maintainer has no address: {fields.get('Maintainer')!r}")
    # Names only: "libqt6gui6 (>= 6.1.2)" is libqt6gui6.
    def names(field):
        return {re.split(r"[\s(|]", item.strip(), maxsplit=1)[0] for item in fields.get(field, "").split(",")}

    missing = [name for name in LIBRARY_DEPENDS + FONT_DEPENDS if name not in names("Depends")]
    expect_equal(missing, [], f"packages missing from Depends ({fields.get('Depends')})")
    missing = [name for name in LIBRARY_RECOMMENDS if name not in names("Recommends")]
    expect_equal(missing, [], f"packages missing from Recommends ({fields.get('Recommends')})")

    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    files = {}
    for line in listing:
        mode, owner, _, _, _, path = line.split(maxsplit=5)
        if not mode.startswith("d"):
            files[path.removeprefix("./")] = (mode, owner)
    expect_equal(set(files), expected_files(), "files in the package")
    program = files[f"{PREFIX.lstrip('/')}/bin/huewick"]
    expect_equal(program, ("-rwxr-xr-x", "root/root"), "the program's mode and owner")
    # The package's own install names its own program in the menu entry, whatever prefix the build had.
    unpacked = os.path.join(out, "unpacked")
    run(["dpkg-deb", "-x", deb, unpacked])
    entry = read_desktop_entry(os.path.join(unpacked, PREFIX.lstrip("/"), f"share/applications/{APP_ID}.desktop"))
    expect_equal(entry.get("Exec"), f"{PREFIX}/bin/huewick", "the packaged menu entry's command")


SCENARIOS = {
    "stage": scenario_stage,
    "layout": scenario_layout,
    "desktop_entry": scenario_desktop_entry,
    "metainfo": scenario_metainfo,
    "icons": scenario_icons,
    "manual": scenario_manual,
    "launch": scenario_launch,
    "deb": scenario_deb,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="the built tree to install")
    parser.add_argument("--work", required=True, help="where the staged tree and the package go")
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    config = parser.parse_args()
    config.stage = os.path.join(config.work, "stage")
    try:
        SCENARIOS[config.scenario](config)
    except harness.HarnessError as error:
        print(f"FAIL {config.scenario}: the test environment is not usable: {error}", file=sys.stderr)
        sys.exit(1)
    except (AssertionError, subprocess.SubprocessError):
        traceback.print_exc()
        print(f"FAIL {config.scenario}", file=sys.stderr)
        sys.exit(1)
    print(f"PASS {config.scenario}")


if __name__ == "__main__":
    main()
