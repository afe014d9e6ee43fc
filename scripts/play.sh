#!/usr/bin/env bash
# Installs what is missing, builds Fernhollow and starts it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
dir=$("$root/scripts/build.sh" Release --target fernhollow | tail -n 1)
exec "$dir/fernhollow" "$@"
