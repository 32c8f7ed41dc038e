#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test: the normal build, the
# sanitizer build of the byte-level code, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/install-deps.sh

cmake -S . -B build -G Ninja
cmake --build build -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKIT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs" --target fuzzers
scripts/run-fuzzers.sh build-fuzz "${KIT_FUZZ_SECONDS:-60}"

cmake -S . -B build-asan -G Ninja -DKIT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j"$jobs" --target sanitize_tests
ctest --test-dir build-asan -L sanitize --output-on-failure -j"$jobs"

ctest --test-dir build --output-on-failure -j"$jobs"
