#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need.
# Safe to run again: it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
  build-essential binutils cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qmake6 qt6-serialport-dev qt6-translations-l10n
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  libx11-dev xvfb xauth x11-utils
  iputils-ping python3 xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
