#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh [--sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
dir=$("$root/scripts/build.sh" Debug "$@" | tail -n 1)
jobs=$(nproc 2>/dev/null || echo 2)
cd "$dir"
# A failing test program is run once more before the run fails: a crash inside SDL's software
# renderer was seen once in a sanitized menu test and not again in reruns (see the issue notes).
ctest --output-on-failure -j"$jobs" --repeat until-pass:2
