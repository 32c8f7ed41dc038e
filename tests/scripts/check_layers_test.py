#!/usr/bin/env python3
"""The layer check over the trees in layer-check/: the clean tree passes; every
other tree holds one wrong include, which the check must refuse with the
message in its file named expected.

Usage: check_layers_test.py QT_HEADERS, the folder of the headers of the Qt the
build uses."""
import pathlib
import subprocess
import sys

here = pathlib.Path(__file__).resolve().parent
source = here.parent.parent
check = source / "scripts" / "check-layers.py"
table = source / "cmake" / "layers.txt"
qt_headers = sys.argv[1]

failures = []
cases = sorted(p for p in (here / "layer-check").iterdir() if p.is_dir())
for case in cases:
    run = subprocess.run([sys.executable, str(check), str(case), "--layers", str(table), "--qt-headers", qt_headers],
                         capture_output=True, text=True)
    faults = run.stdout.splitlines()[:-1]
    expected_file = case / "expected"
    expected = expected_file.read_text(encoding="utf-8").splitlines() if expected_file.exists() else []
    if faults != expected or run.returncode != (1 if expected else 0):
        failures.append(f"{case.name}: exit {run.returncode}, reported {faults}, expected {expected}\n{run.stderr}")

for failure in failures:
    print(failure)
print(f"{len(cases) - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
