#!/usr/bin/env bash
# Builds tools/sound_report against a build folder's engine libraries and runs it.
#   tools/sound_report.sh BUILD_DIR [content/audio/database.json]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
bin="$build/tools/sound_report"
mkdir -p "$build/tools"
if [ ! -x "$bin" ] || [ "$root/tools/sound_report.cpp" -nt "$bin" ] || \
   [ "$build/engine/libengine_audio.a" -nt "$bin" ]; then
  c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$root" "$root/tools/sound_report.cpp" \
    "$build/engine/libengine_audio.a" "$build/engine/libengine_core.a" \
    $(pkg-config --libs openal sdl2) -o "$bin"
fi
exec "$bin" "${@:-$root/content/audio/database.json}"
