#!/usr/bin/env bash
# Lays out the demo installation (see demo/README.md) in <target folder>, with
# the programs and libraries taken from <build bin folder>. Running it again
# brings the installation up to date: a file the kit supplied is refreshed
# when the user has not changed it since (the record .kit-installed holds
# what was installed), a file the user changed stays as it is, machine.ini
# gets the keys it lacks, and programs and libraries from the build are
# refreshed. The work is done in one process, demo-install.py.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <target folder> <build bin folder>" >&2
  exit 2
fi
exec python3 "$(dirname "$0")/demo-install.py" "$@"
