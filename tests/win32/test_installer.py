"""The installer under Wine, in the Windows tier's prefix: a silent install puts the program in the program
folder and a shortcut in the Start menu, the program starts from where the shortcut points, a silent
uninstall leaves nothing of ours, and a newer version replaces an older one.
Usage: test_installer.py SCENARIO --msi MSI --newer-msi MSI --build DIR."""

import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
from harness import WINE_PREFIX_VARIABLE, HarnessError, XServer, expect_equal, find_tools  # noqa: E402
from msi_package import MissingTool, properties  # noqa: E402

WINE_TIMEOUT_S = 60.0
SCENARIO_TIMEOUT_S = 120.0
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCTS_KEY = r"HKLM\Software\Classes\Installer\Products"
PUBLISHER = "Huewick developers"
# A value line of `reg query`: four spaces before the name, the type and the data.
REG_VALUE = re.compile(r"^    (?P<name>.+?)    (?P<type>REG_[A-Z_]+)(?:    (?P<data>.*))?$")
PROGRAM_FOLDER = r"C:\Program Files\Huewick"
INSTALLED_FILES = ["LICENSE.txt", "README.txt", "huewick.exe"]
# Where Windows keeps the Start menu's programs for the user and for all users.
START_MENUS = (
    ("users", "*", "AppData", "Roaming", "Microsoft", "Windows", "Start Menu"),
    ("ProgramData", "Microsoft", "Windows", "Start Menu"),
)
# Shell link header flags.
HAS_TARGET_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
STRING_FLAGS = ((0x04, "name"), (0x08, "relative path"), (0x10, "working folder"), (0x20, "arguments"),
                (0x40, "icon"))
IS_UNICODE = 0x80
HAS_LOCAL_BASE_PATH = 0x01


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Wine:
    """Wine in the tier's prefix, on a private X server: a Wine process without a display would leave the
    wineserver's later processes without windows."""

    def __init__(self, server):
        self.prefix = os.environ.get(WINE_PREFIX_VARIABLE)
        if not self.prefix:
            raise HarnessError(f"set {WINE_PREFIX_VARIABLE} to the Windows tier's Wine prefix")
        self._wine = find_tools(("wine",))["wine"]
        # Wine's menu builder would copy the shortcut into the desktop's menus, outside the prefix.
        self._env = {**server.env(), "WINEDLLOVERRIDES": "winemenubuilder.exe=d"}

    def run(self, *args):
        """The exit status and output of a Wine program. The status is the Windows one modulo 256."""
        # Wine's services keep a pipe open long after the program ends; a file does not wait for them.
        with tempfile.TemporaryFile() as output:
            try:
                result = subprocess.run([self._wine, *args], env=self._env, stdin=subprocess.DEVNULL,
                                        stdout=output, stderr=subprocess.STDOUT, timeout=WINE_TIMEOUT_S)
            except subprocess.TimeoutExpired:
                raise AssertionError(f"wine {' '.join(args)} did not end within {WINE_TIMEOUT_S:g} s") from None
            output.seek(0)
            return result.returncode, output.read().decode(errors="replace")

    def msiexec(self, *args):
        return self.run("msiexec", *args, "/qn")[0]

    def unix_path(self, windows_path):
        drive, _, rest = windows_path.partition(":\\")
        expect_equal(drive.upper(), "C", f"the drive of {windows_path}")
        return os.path.join(self.prefix, "drive_c", *[part for part in rest.split("\\") if part])

    def registry_keys(self, key):
        """The key and its subkeys, each a dict of its values with its own name under "key"."""
        status, text = self.run("reg", "query", key, "/s")
        if status != 0:
            raise AssertionError(f"cannot read {key}: {text}")
        keys = []
        for line in text.splitlines():
            if line.startswith("HKEY_"):
                keys.append({"key": line.rsplit("\\", 1)[1]})
            elif keys and (value := REG_VALUE.match(line)):
                keys[-1][value["name"]] = value["data"] or ""
        return keys

    def installed_programs(self):
        """The entries named Huewick in the installed-programs list, by product code."""
        return {k["key"]: k for k in self.registry_keys(UNINSTALL_KEY) if k.get("DisplayName") == "Huewick"}

    def installed_products(self):
        """{product code: version} of the installed programs named Huewick."""
        return {code: entry.get("DisplayVersion") for code, entry in self.installed_programs().items()}

    def product_icons(self):
        """The icons Windows Installer keeps for the installed products named Huewick."""
        products = self.registry_keys(PRODUCTS_KEY)
        return [k.get("ProductIcon") for k in products if k.get("ProductName") == "Huewick"]

    def start_menu_entries(self):
        """Everything named Huewick in the Start menus."""
        found = []
        for parts in START_MENUS:
            for menu in glob.glob(os.path.join(self.prefix, "drive_c", *parts)):
                found += glob.glob(os.path.join(glob.escape(menu), "**", "Huewick*"), recursive=True)
        return sorted(found)

    def leftover_paths(self, product_codes):
        """Our files in the prefix: the program folder, Start-menu entries and the installer's copies for the
        given product codes."""
        paths = [self.unix_path(PROGRAM_FOLDER)]
        paths += [self.unix_path(rf"C:\windows\Installer\{code}") for code in product_codes]
        return [path for path in paths if os.path.exists(path)] + self.start_menu_entries()

    def leftovers(self, product_codes):
        """What of ours is in the prefix: leftover_paths and the installed products."""
        products = [f"installed product {code}" for code in self.installed_products()]
        return self.leftover_paths(product_codes) + products


def read_shortcut(path):
    """The target path and the strings (name, working folder, icon, ...) of a shell link (.lnk) file."""
    data = read(path)
    header_size, = struct.unpack_from("<I", data, 0)
    flags, = struct.unpack_from("<I", data, 20)
    position = header_size
    if flags & HAS_TARGET_ID_LIST:
        position += 2 + struct.unpack_from("<H", data, position)[0]
    target = None
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base_path_offset = struct.unpack_from("<5I", data, position)
        if info_flags & HAS_LOCAL_BASE_PATH:
            start = position + base_path_offset
            target = data[start : data.index(b"\0", start)].decode("cp1252")
        position += size
    strings = {}
    for flag, name in STRING_FLAGS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, position)
            width = 2 if flags & IS_UNICODE else 1
            strings[name] = data[position + 2 : position + 2 + count * width].decode(
                "utf-16-le" if flags & IS_UNICODE else "cp1252").rstrip("\0")  # Wine counts the terminator
            position += 2 + count * width
    return target, strings


def _version_and_code(msi):
    props = properties(msi)
    return props["ProductVersion"], props["ProductCode"]


class Installers:
    def __init__(self, msi, newer_msi, build):
        self.msi, self.newer_msi = msi, newer_msi
        self.version, self.code = _version_and_code(msi)
        self.newer_version, self.newer_code = _version_and_code(newer_msi)
        self.exe = os.path.join(build, "huewick.exe")
        self.icon = os.path.join(build, "win32_icons", "MAINICON.ico")


def start_clean(wine, installers):
    """An earlier run that failed or was cut short may have left an installation or its files behind in the
    prefix: they go first, so that this run sees only what it does itself."""
    codes = [installers.code, installers.newer_code]
    for code in wine.installed_products():
        print(f"removing the installation {code} an earlier run left", file=sys.stderr)
        wine.msiexec("/x", code)
    for path in wine.leftover_paths(codes):
        print(f"removing {path}, which an earlier run left", file=sys.stderr)
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)
    expect_equal(wine.leftovers(codes), [], "what is installed before the test")


def expect_installed(wine, installers, code, version):
    """One installation, of the given version, with its files, its shortcut and its entry in the
    installed-programs list; returns where the shortcut points."""
    expect_equal(wine.installed_products(), {code: version}, "the installed products")
    publisher = wine.installed_programs()[code].get("Publisher")
    expect_equal(publisher, PUBLISHER, "the installed program's publisher")
    icons = wine.product_icons()
    expect_equal(len(icons), 1, "the number of installed products' icons")
    expect_equal(icons[0] is not None and os.path.isfile(wine.unix_path(icons[0])) and
                 read(wine.unix_path(icons[0])) == read(installers.icon), True,
                 f"the installed-programs icon {icons[0]} is the program's")
    program_folder = wine.unix_path(PROGRAM_FOLDER)
    expect_equal(sorted(os.listdir(program_folder)) if os.path.isdir(program_folder) else None, INSTALLED_FILES,
                 f"the files in {PROGRAM_FOLDER}")
    expect_equal(read(os.path.join(program_folder, "huewick.exe")) == read(installers.exe), True,
                 "the installed huewick.exe is the build's")
    entries = wine.start_menu_entries()
    expect_equal([os.path.relpath(e, os.path.dirname(os.path.dirname(e))) for e in entries],
                 [os.path.join("Programs", "Huewick.lnk")], "the Start-menu entries")
    target, strings = read_shortcut(entries[0])
    expect_equal(target, PROGRAM_FOLDER + r"\huewick.exe", "where the shortcut points")
    working_folder = strings.get("working folder", "").rstrip("\\")
    expect_equal(working_folder, PROGRAM_FOLDER, "the shortcut's working folder")
    icon = strings.get("icon")
    expect_equal(icon is not None and os.path.isfile(wine.unix_path(icon)), True, f"the shortcut's icon {icon}")
    expect_equal(read(wine.unix_path(icon)) == read(installers.icon), True,
                 "the shortcut's icon is the program's")
    return target


def run_installed_program(program):
    """The main window's start-up and Exit scenarios against the program at the Windows path `program`."""
    script = os.path.join(HERE, "installed_main_window.py")
    try:
        result = subprocess.run([sys.executable, script, program, "startup_and_exit"], stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=SCENARIO_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"the scenario did not end within {SCENARIO_TIMEOUT_S:g} s") from None
    if result.returncode != 0:
        raise AssertionError(f"the installed program failed its scenario:\n{result.stdout.decode()}"
                             f"{result.stderr.decode()}")


def install_start_uninstall(wine, installers):
    start_clean(wine, installers)
    expect_equal(wine.msiexec("/i", installers.msi), 0, "the exit status of the silent install")
    program = expect_installed(wine, installers, installers.code, installers.version)
    run_installed_program(program)
    expect_equal(wine.msiexec("/x", installers.msi), 0, "the exit status of the silent uninstall")
    expect_equal(wine.leftovers([installers.code]), [], "what the uninstall left")


def upgrade(wine, installers):
    start_clean(wine, installers)
    if installers.code == installers.newer_code:
        raise AssertionError("the two versions share their product code")
    expect_equal(wine.msiexec("/i", installers.msi), 0, f"the exit status of installing {installers.version}")
    expect_installed(wine, installers, installers.code, installers.version)
    status = wine.msiexec("/i", installers.newer_msi)
    expect_equal(status, 0, f"the exit status of installing {installers.newer_version}")
    expect_installed(wine, installers, installers.newer_code, installers.newer_version)
    # The older installer refuses to go over the newer version, which stays as it was.
    if wine.msiexec("/i", installers.msi) == 0:
        raise AssertionError(f"installing {installers.version} over {installers.newer_version} succeeded")
    expect_installed(wine, installers, installers.newer_code, installers.newer_version)
    expect_equal(wine.msiexec("/x", installers.newer_msi), 0, "the exit status of the silent uninstall")
    expect_equal(wine.leftovers([installers.code, installers.newer_code]), [], "what the uninstall left")


SCENARIOS = {"install_start_uninstall": install_start_uninstall, "upgrade": upgrade}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=SCENARIOS)
    parser.add_argument("--msi", required=True, help="the installer")
    parser.add_argument("--newer-msi", required=True, help="an installer of a later version")
    parser.add_argument("--build", required=True, help="the Windows build folder")
    args = parser.parse_args()
    try:
        installers = Installers(args.msi, args.newer_msi, args.build)
        with XServer() as server:
            wine = Wine(server)
            try:
                SCENARIOS[args.scenario](wine, installers)
            finally:
                # The prefix serves the other tests: nothing of ours stays installed, also after a failure.
                for code in wine.installed_products():
                    wine.msiexec("/x", code)
    except (HarnessError, MissingTool) as error:
        print(f"FAIL {args.scenario}: the test environment is not usable: {error}", file=sys.stderr)
        return 1
    except AssertionError as error:
        print(f"FAIL {args.scenario}: {error}", file=sys.stderr)
        return 1
    print(f"PASS {args.scenario}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
