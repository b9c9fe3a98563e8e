"""The Windows packages as built: the installer's tables and files, the exe's version information and the
portable zip. Usage: test_packages.py SCENARIO --build DIR --version VERSION --newer-msi MSI."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from harness import expect_equal  # noqa: E402
from msi_package import MissingTool, properties, stream, table, table_names, tool  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Windows Installer knows the versions of one program by this code: it must never change.
UPGRADE_CODE = "{E87E6924-B12C-437B-8837-E1F221150808}"
PUBLISHER = "Huewick developers"
INSTALLED_FILES = {"huewick.exe", "LICENSE.txt", "README.txt"}
# Upgrade table attributes.
ONLY_DETECT = 2
COMMAND_TIMEOUT_S = 30.0


class Build:
    """The paths of what the Windows build made."""

    def __init__(self, folder, version, newer_msi):
        self.version = version
        self.exe = os.path.join(folder, "huewick.exe")
        self.icon = os.path.join(folder, "win32_icons", "MAINICON.ico")
        self.msi = os.path.join(folder, f"huewick-{version}.msi")
        self.newer_msi = newer_msi
        self.zip = os.path.join(folder, f"huewick-{version}-portable.zip")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def licence_for_windows():
    return read(os.path.join(ROOT, "LICENSE")).replace(b"\n", b"\r\n")


def one(rows, what):
    expect_equal(len(rows), 1, f"the number of {what}")
    return rows[0]


def msi_tables(build):
    msi = build.msi
    missing = {
        "Property", "Directory", "Component", "File", "Feature", "FeatureComponents", "Shortcut", "Icon",
        "Upgrade", "LaunchCondition", "InstallExecuteSequence", "Media",
    } - table_names(msi)
    expect_equal(missing, set(), "the tables the installer lacks")

    props = properties(msi)
    expect_equal(
        {name: props.get(name) for name in ("ProductName", "ProductVersion", "Manufacturer", "UpgradeCode",
                                            "ALLUSERS")},
        {"ProductName": "Huewick", "ProductVersion": build.version, "Manufacturer": PUBLISHER,
         "UpgradeCode": UPGRADE_CODE, "ALLUSERS": "1"},
        "the installer's properties",
    )
    newer_props = properties(build.newer_msi)
    expect_equal(newer_props["UpgradeCode"], UPGRADE_CODE, "the newer installer's upgrade code")
    if newer_props["ProductCode"] == props["ProductCode"]:
        raise AssertionError(f"{build.version} and {newer_props['ProductVersion']} share their product code")

    directories = {row["Directory"]: row for row in table(msi, "Directory")}
    install_dir = directories["INSTALLDIR"]
    expect_equal(
        (install_dir["Directory_Parent"], install_dir["DefaultDir"]),
        ("ProgramFiles64Folder", "Huewick"),
        "the program folder's parent and name",
    )
    components = {row["Component"]: row for row in table(msi, "Component")}
    files = table(msi, "File")
    expect_equal({row["FileName"] for row in files}, INSTALLED_FILES, "the installed files")
    expect_equal({components[row["Component_"]]["Directory_"] for row in files}, {"INSTALLDIR"},
                 "the folders the files go to")
    exe = one([row for row in files if row["FileName"] == "huewick.exe"], "files named huewick.exe")

    icons = {row["Name"] for row in table(msi, "Icon")}
    expect_equal(props.get("ARPPRODUCTICON") in icons, True, "the installed-programs icon is in the Icon table")
    expect_equal(stream(msi, f"Icon.{props['ARPPRODUCTICON']}"), read(build.icon), "the installer's icon")
    shortcut = one(table(msi, "Shortcut"), "shortcuts")
    expect_equal(
        {name: shortcut[name] for name in ("Directory_", "Name", "Component_", "Target", "WkDir", "Icon_")},
        {"Directory_": "ProgramMenuFolder", "Name": "Huewick", "Component_": exe["Component_"],
         "Target": f"[#{exe['File']}]", "WkDir": "INSTALLDIR", "Icon_": props["ARPPRODUCTICON"]},
        "the Start-menu shortcut",
    )

    # Older versions are found to be removed; a newer one only detected, to refuse the downgrade.
    upgrades = table(msi, "Upgrade")
    expect_equal({row["UpgradeCode"] for row in upgrades}, {UPGRADE_CODE}, "the Upgrade table's codes")
    older = one([row for row in upgrades if row["VersionMax"] == build.version], "rows finding older versions")
    expect_equal(
        (older["VersionMin"], int(older["Attributes"]) & ONLY_DETECT), ("", 0), "the row finding older versions"
    )
    newer = one([row for row in upgrades if row["VersionMin"] == build.version], "rows finding newer versions")
    expect_equal(int(newer["Attributes"]) & ONLY_DETECT, ONLY_DETECT, "the row finding newer ones only detects")
    conditions = {row["Condition"] for row in table(msi, "LaunchCondition")}
    expect_equal(f"NOT {newer['ActionProperty']}" in conditions, True, "a launch condition refusing downgrades")
    # The older version goes before anything of the newer is installed.
    sequence = {row["Action"]: int(row["Sequence"]) for row in table(msi, "InstallExecuteSequence")}
    actions = ("FindRelatedProducts", "InstallValidate", "RemoveExistingProducts", "InstallInitialize",
               "InstallFiles", "CreateShortcuts")
    order = [sequence.get(action) for action in actions]
    expect_equal(None not in order and order == sorted(order), True, f"the order of {actions}: {order}")


def msi_files(build):
    """The installer holds this build's files, and the summary says it is for 64-bit Windows."""
    summary = subprocess.run([tool("msiinfo", "msitools"), "suminfo", build.msi], capture_output=True,
                             timeout=COMMAND_TIMEOUT_S, check=True).stdout.decode()
    expect_equal("Template: x64;1033" in summary.splitlines(), True, f"the x64 template in\n{summary}")
    with tempfile.TemporaryDirectory(prefix="huewick-msi-") as folder:
        subprocess.run([tool("msiextract", "msitools"), "-C", folder, build.msi], capture_output=True,
                       timeout=COMMAND_TIMEOUT_S, check=True)
        found = {os.path.relpath(os.path.join(d, f), folder) for d, _, names in os.walk(folder) for f in names}
        program_folder = "Huewick"  # msiextract leaves out the system's folders
        expected = {os.path.join(program_folder, name) for name in INSTALLED_FILES}
        expect_equal(found, expected, "the extracted files")
        expect_equal(read(os.path.join(folder, program_folder, "huewick.exe")) == read(build.exe), True,
                     "the installer's huewick.exe is the build's")
        expect_equal(read(os.path.join(folder, program_folder, "LICENSE.txt")), licence_for_windows(),
                     "the installer's LICENSE.txt")


def _align(offset):
    return (offset + 3) & ~3


def _version_node(data, offset):
    """One node of a version resource: (key, value bytes or text, children by key) and the next offset."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6 : key_end].decode("utf-16-le")
    position = _align(key_end + 2)
    size = value_length * 2 if is_text else value_length
    value = data[position : position + size]
    if is_text:
        value = value.decode("utf-16-le").rstrip("\0")
    position = _align(position + size)
    children = {}
    while position < end:
        (child_key, child_value, grandchildren), position = _version_node(data, position)
        children[child_key] = (child_value, grandchildren)
    return (key, value, children), _align(end)


def _four_numbers(most, least):
    return most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF


def version_resource(build):
    data = subprocess.run([tool("wrestool", "icoutils"), "-x", "--raw", "--type=16", build.exe],
                          capture_output=True, timeout=COMMAND_TIMEOUT_S, check=True).stdout
    if not data:
        raise AssertionError("huewick.exe has no version resource")
    (key, fixed, children), _ = _version_node(data, 0)
    expect_equal(key, "VS_VERSION_INFO", "the version resource's key")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    numbers = tuple(int(n) for n in build.version.split(".")) + (0,)
    expect_equal(signature, 0xFEEF04BD, "the fixed version information's signature")
    expect_equal(_four_numbers(file_ms, file_ls), numbers, "the file version")
    expect_equal(_four_numbers(product_ms, product_ls), numbers, "the product version")
    translation, _ = children["VarFileInfo"][1]["Translation"]
    language, codepage = struct.unpack("<HH", translation)
    tables = children["StringFileInfo"][1]
    expect_equal(set(tables), {f"{language:04X}{codepage:04X}"}, "the string table named by the translation")
    strings = {name: value for name, (value, _) in next(iter(tables.values()))[1].items()}
    copyright_line = next(line for line in read(os.path.join(ROOT, "LICENSE")).decode().splitlines()
                          if line.startswith("Copyright "))
    expect_equal(
        strings,
        {"CompanyName": PUBLISHER, "FileDescription": "Huewick colour tool", "FileVersion": build.version,
         "InternalName": "huewick", "LegalCopyright": copyright_line, "OriginalFilename": "huewick.exe",
         "ProductName": "Huewick", "ProductVersion": build.version},
        "the version strings",
    )


def portable_zip(build):
    folder = f"huewick-{build.version}"
    with zipfile.ZipFile(build.zip) as archive:
        files = {info.filename for info in archive.infolist() if not info.is_dir()}
        expect_equal(files, {f"{folder}/{name}" for name in INSTALLED_FILES}, "the portable zip's files")
        expect_equal(archive.read(f"{folder}/huewick.exe") == read(build.exe), True,
                     "the zip's huewick.exe is the build's")
        expect_equal(archive.read(f"{folder}/LICENSE.txt"), licence_for_windows(), "the zip's LICENSE.txt")
        readme = archive.read(f"{folder}/README.txt").decode()
    expect_equal(readme.splitlines()[0], f"Huewick {build.version}", "the read-me's first line")
    expect_equal("\n" in readme.replace("\r\n", ""), False, "the read-me has Windows line ends only")
    expect_equal("huewick.exe" in readme, True, "the read-me says which file to start")


SCENARIOS = {
    "msi_tables": msi_tables,
    "msi_files": msi_files,
    "version_resource": version_resource,
    "portable_zip": portable_zip,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=SCENARIOS)
    parser.add_argument("--build", required=True, help="the Windows build folder")
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("--newer-msi", required=True, help="an installer of a later version")
    args = parser.parse_args()
    try:
        SCENARIOS[args.scenario](Build(args.build, args.version, args.newer_msi))
    except MissingTool as error:
        print(f"FAIL {args.scenario}: {error}", file=sys.stderr)
        return 1
    except (AssertionError, subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
        print(f"FAIL {args.scenario}: {error}", file=sys.stderr)
        return 1
    print(f"PASS {args.scenario}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
