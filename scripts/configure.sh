#!/usr/bin/env bash
# Configures a build tree: configure.sh TREE [CMAKE ARGUMENTS...]. The kit is
# built with clang, which compiles it in about two thirds of GCC's time; a tree
# configured before keeps the compiler it was configured with.
set -euo pipefail
tree=$1
shift
CC=clang CXX=clang++ cmake -S "$(dirname "$0")/.." -B "$tree" -G Ninja "$@"
