#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine (packages, build, demo
# installation) and starts Quilmar on the demo installation.
# The demo goes to $KIT_DEMO_DIR, by default ~/corvane-demo.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/configure.sh build
cmake --build build -j"$(nproc)" --target demo

target="${KIT_DEMO_DIR:-$HOME/corvane-demo}"
scripts/demo-install.sh "$target" build/bin

export KIT_MACHINE_CONFIG="$target/machine.ini"
export KIT_PROGRAM_DIR="$target/c/QUILMAR"
export XDG_CONFIG_HOME="$target/config"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
There is no display to show Quilmar's window on (neither DISPLAY nor
WAYLAND_DISPLAY is set). Quilmar is a desktop program: run this script in a
desktop session, or with DISPLAY naming an X server whose screen you see
(ssh -X, for instance). A virtual X server would run a window that nobody can
see or close.

The demo installation is ready in $target.
MSG
  exit 1
fi

# The demo's serial port COM1 for as long as Quilmar runs.
rm -f "$target/dev/COM1"
"$target/kit-ptyport" "$target/dev/COM1" >/dev/null &
port=$!
trap 'kill "$port" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -L "$target/dev/COM1" ] && break
  sleep 0.1
done
build/bin/Quilmar
