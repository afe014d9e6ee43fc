#!/usr/bin/env bash
# Configures and builds into build/<type> (Release by default).
#   scripts/build.sh [Release|Debug] [--sanitize] [--target T]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=Release
sanitize=OFF
target=()
while [ $# -gt 0 ]; do
  case "$1" in
    Release|Debug) type=$1 ;;
    --sanitize) sanitize=ON ;;
    --target) target=(--target "$2"); shift ;;
    *) echo "build: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
dir="$root/build/$type"
[ "$sanitize" = ON ] && dir="$root/build/$type-sanitize"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DFERNHOLLOW_SANITIZE="$sanitize" >/dev/null
cmake --build "$dir" -j"$jobs" "${target[@]}"
echo "$dir"
