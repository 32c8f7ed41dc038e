#!/usr/bin/env python3
"""Fails when a source file includes a layer it must not know.

Layers, from the bottom: abi/ (headers the kit shares with outside peers),
platform/, common/, core/, interface/, tools/. The other programs stand beside
Quilmar's folders on common/ and platform/; the interface-handler libraries
never include the outside stand-ins. A folder whose CMakeLists.txt names no Qt
library, and every folder of Ifh32/, must include no Qt header: that code is
loaded into processes that are not ours.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)

programs = ["messenger/", "utilities/"]
quilmar = ["core/", "interface/", "tools/"]
everything_above_platform = ["common/"] + quilmar + programs + ["Ifh32/", "outside/", "bench/", "tests/", "demo/"]

# folder -> include prefixes it must not use
forbidden = {
    "abi/": everything_above_platform + ["platform/"],
    "platform/": everything_above_platform,
    "common/": quilmar + programs + ["Ifh32/", "outside/", "tests/"],
    "core/": ["interface/", "tools/"] + programs + ["outside/", "tests/"],
    "interface/": ["tools/"] + programs + ["outside/", "tests/"],
    "tools/": programs + ["outside/", "tests/"],
    "messenger/": quilmar + ["utilities/", "outside/", "tests/"],
    "utilities/": quilmar + ["messenger/", "outside/", "tests/"],
    "Ifh32/": ["outside/", "common/", "tests/"] + quilmar + programs,
}

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
sources = [p for p in root.rglob("*")
           if p.suffix in (".h", ".cpp") and not p.relative_to(root).parts[0].startswith(("build", "."))]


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


faults = []
for path in sources:
    rel = relative(path)
    layer = next((folder for folder in forbidden if rel.startswith(folder)), None)
    text = path.read_text(encoding="utf-8", errors="replace")
    free = qt_free(path)
    for bracket, name in include.findall(text):
        if layer and bracket == '"' and any(name.startswith(prefix) for prefix in forbidden[layer]):
            faults.append(f"{rel}: {layer} must not include {name}")
        if free and bracket == "<" and re.match(r"Q[A-Za-z]*($|/)|Qt", name):
            faults.append(f"{rel}: Qt-free code must not include <{name}>")

for fault in sorted(faults):
    print(fault)
print(f"layer check: {len(sources)} files, {len(faults)} wrong includes")
sys.exit(1 if faults else 0)
