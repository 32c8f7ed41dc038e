#!/usr/bin/env python3
"""Fails when a source file includes a folder its layer must not know.

Usage: check-layers.py [ROOT] --qt-headers FOLDER [--layers TABLE]

The layers are in cmake/layers.txt (the build gives each target an include
root from the same table): for each folder, the folders its code may include
besides its own. An include counts as the file the compiler would take: a
quoted name found beside the including file is that file, relative paths
included; any other name is read from the top. Both bracket forms are checked.

Quilmar's subsystems are split into logic and windows by their windows.txt;
a logic file must not include a window file, nor a header of a Qt module other
than Qt Core, the only one its library links. A header is known by its
module's folder (<QtWidgets/QWidget>) or, named alone (<QWidget>), by the
module folder of the Qt headers that holds it: FOLDER, the folder of the
headers of the Qt the build uses (the one that holds QtCore), which the build
passes.

Inside core/, interface/ and tools/ the folders include one another one way
only: a folder that includes, directly or through others, a folder that
includes it is refused, as an arrow up.

A folder of platform/ or outside/ whose CMakeLists.txt names no Qt library,
and every folder of Ifh32/, must include no Qt header: that code is loaded
into processes that are not ours.
"""
import argparse
import os
import pathlib
import re
import sys

arguments = argparse.ArgumentParser()
arguments.add_argument("root", nargs="?", type=pathlib.Path,
                       default=pathlib.Path(__file__).resolve().parent.parent)
arguments.add_argument("--layers", type=pathlib.Path, help="the layer table (default: ROOT/cmake/layers.txt)")
arguments.add_argument("--qt-headers", type=pathlib.Path, required=True,
                       help="the folder of Qt's headers, the one that holds QtCore")
options = arguments.parse_args()
root = options.root.resolve()
table = options.layers or root / "cmake" / "layers.txt"


def read_table(path):
    entries = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if fields and not fields[0].startswith("#"):
            entries[fields[0]] = fields[1:]
    return entries


allowed = read_table(table)
tops = {layer.split("/")[0] for layer in allowed}
subsystems = ["core", "interface", "tools"]


def inside(path, folder):
    return path == folder or path.startswith(folder + "/")


def longest_holder(path, entries):
    holders = [entry for entry in entries if inside(path, entry)]
    return max(holders, key=len) if holders else None


def layer_of(path):
    return longest_holder(path, allowed)


def qt_header_modules(headers):
    """The module folders of Qt's headers (QtWidgets: Widgets), and for each
    header file name the modules whose folder holds it."""
    if not (headers / "QtCore").is_dir():
        sys.exit(f"layer check: {headers} holds no QtCore folder of Qt's headers")
    modules = {}
    holders = {}
    for folder in headers.iterdir():
        if folder.is_dir() and folder.name.startswith("Qt"):
            modules[folder.name] = folder.name[2:]
            for header in folder.iterdir():
                if header.is_file():
                    holders.setdefault(header.name, set()).add(folder.name[2:])
    return modules, holders


qt_modules, qt_holders = qt_header_modules(options.qt_headers)


def qt_modules_of(name):
    """The Qt modules one of which the included name is from; empty when it is
    no Qt header."""
    first, _, rest = os.path.normpath(name).partition("/")
    if rest:
        return {qt_modules[first]} if first in qt_modules else set()
    return qt_holders.get(first, set())


def window_entries():
    entries = []
    for subsystem in subsystems:
        listing = root / subsystem / "windows.txt"
        if listing.exists():
            for line in listing.read_text(encoding="utf-8").splitlines():
                line = line.strip()
                if line and not line.startswith("#"):
                    entries.append(f"{subsystem}/{line}")
    return entries


windows = window_entries()


def is_window(path):
    if not any(inside(path, subsystem) for subsystem in subsystems):
        return False
    stem = path.rsplit(".", 1)[0]
    return any(stem == entry or (entry.endswith("/") and path.startswith(entry)) for entry in windows)


def relative(path):
    return path.relative_to(root).as_posix()


def qt_free(path):
    rel = relative(path)
    if rel.startswith("Ifh32/"):
        return True
    for folder in path.parents:
        if folder == root:
            return False
        cmake = folder / "CMakeLists.txt"
        if cmake.exists():
            top = relative(folder).split("/")[0]
            return top in ("platform", "outside") and "Qt6" not in cmake.read_text(encoding="utf-8")
    return False


def target(path, bracket, name):
    """The included file named from the top, or None for a file outside the tree."""
    if bracket == '"':
        beside = os.path.normpath(os.path.join(relative(path.parent), name))
        if (root / beside).is_file() and not beside.startswith(".."):
            return beside
    name = os.path.normpath(name)
    return name if name.split("/")[0] in tops else None


include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
sources = sorted(p for top in tops if (root / top).is_dir() for p in (root / top).rglob("*")
                 if p.suffix in (".h", ".cpp"))

def folder_in_subsystem(path):
    """The folder of a subsystem that holds the file (core/startup), or None."""
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] in subsystems and len(parts) > 2 else None


faults = []
# For each folder of a subsystem, the folders of the same subsystem it
# includes, with one include that shows it.
folder_includes = {}
for path in sources:
    rel = relative(path)
    layer = layer_of(rel)
    known = [layer] + allowed[layer] if layer else []
    logic = not is_window(rel)
    text = path.read_text(encoding="utf-8", errors="replace")
    free = qt_free(path)
    for bracket, name in include.findall(text):
        written = f"{bracket}{name}{'>' if bracket == '<' else bracket}"
        included = target(path, bracket, name)
        here, there = folder_in_subsystem(rel), included and folder_in_subsystem(included)
        if here and there and here != there and here.split("/")[0] == there.split("/")[0]:
            folder_includes.setdefault(here, {}).setdefault(there, f"{rel} ({written})")
        if included and layer and "*" not in known and not any(inside(included, folder) for folder in known):
            faults.append(f"{rel}: {layer} must not include {included} ({written})")
        elif included and logic and layer in subsystems and is_window(included):
            faults.append(f"{rel}: logic must not include the window file {included} ({written})")
        elif not included and logic and layer in subsystems:
            modules = qt_modules_of(name)
            if modules and "Core" not in modules:
                faults.append(f"{rel}: {layer} logic must not include Qt {min(modules)} ({written})")
        if free and bracket == "<" and re.match(r"Q[A-Za-z]*($|/)|Qt", name):
            faults.append(f"{rel}: Qt-free code must not include {written}")



def above_itself(start):
    """A chain of includes from the folder back to itself, or None."""
    paths = [[start]]
    seen = set()
    while paths:
        chain = paths.pop()
        for folder in sorted(folder_includes.get(chain[-1], {})):
            if folder == start:
                return chain + [folder]
            if folder not in seen:
                seen.add(folder)
                paths.append(chain + [folder])
    return None


# Inside a subsystem no folder includes one above it: the folders' includes
# run one way, without a cycle.
for folder in sorted(folder_includes):
    chain = above_itself(folder)
    if chain and folder == min(chain):
        shown = "; ".join(folder_includes[a][b] for a, b in zip(chain, chain[1:]))
        faults.append(f"{' -> '.join(chain)}: the folders include each other ({shown})")

for fault in faults:
    print(fault)
print(f"layer check: {len(sources)} files, {len(faults)} wrong includes")
sys.exit(1 if faults else 0)
