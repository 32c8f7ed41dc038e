#!/usr/bin/env bash
# Runs each fuzzer of a KIT_FUZZ build tree for the given seconds, starting
# from its seed corpus. New inputs go to a scratch folder, not into the tree.
set -euo pipefail
tree=$1
seconds=$2
list="$tree/fuzzers.txt"
[ -s "$list" ] || { echo "no fuzzers built"; exit 0; }
while read -r fuzzer corpus; do
  [ -n "$fuzzer" ] || continue
  scratch=$(mktemp -d)
  echo "fuzzing $(basename "$fuzzer") for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$scratch" "$corpus"
  rm -rf "$scratch"
done < "$list"
