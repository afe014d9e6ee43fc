#!/usr/bin/env bash
# Builds tools/render_sound against a build folder's engine libraries and runs it.
#   tools/render_sound.sh BUILD_DIR OUT_DIR RECIPE.json... | --folder DIR...
set -euo pipefail
source "$(dirname "$0")/sound_tool.sh"
bin=$(sound_tool render_sound "$1")
shift
exec "$bin" "$@"
