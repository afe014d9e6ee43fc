#!/usr/bin/env bash
# Builds tools/sound_report against a build folder's engine libraries and runs it.
#   tools/sound_report.sh BUILD_DIR [content/audio/database.json]
set -euo pipefail
source "$(dirname "$0")/sound_tool.sh"
bin=$(sound_tool sound_report "$1")
shift
exec "$bin" "${@:-$root/content/audio/database.json}"
