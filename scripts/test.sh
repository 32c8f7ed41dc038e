#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test: the normal build, the
# sanitizer build of the byte-level code, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Deadlines of the tests that wait for other processes grow on a small
# machine (tests/support/TimeFactor.h); a caller may set its own factor.
export KIT_TEST_TIME_FACTOR="${KIT_TEST_TIME_FACTOR:-$(( jobs >= 4 ? 2 : 8 / jobs ))}"

scripts/install-deps.sh

# The same configuration as the demo's (scripts/run-demo.sh).
scripts/configure.sh build
cmake --build build -j"$jobs"

scripts/configure.sh build-fuzz -DKIT_FUZZ=ON
cmake --build build-fuzz -j"$jobs" --target fuzzers
scripts/run-fuzzers.sh build-fuzz "${KIT_FUZZ_SECONDS:-20}"

scripts/configure.sh build-asan -DKIT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1"
cmake --build build-asan -j"$jobs" --target sanitize_tests
ctest --test-dir build-asan -L sanitize --output-on-failure -j"$jobs"

ctest --test-dir build --output-on-failure -j"$jobs"
