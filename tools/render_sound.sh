#!/usr/bin/env bash
# Builds tools/render_sound against a build folder's engine libraries and runs it.
#   tools/render_sound.sh BUILD_DIR OUT_DIR RECIPE.json... | --folder DIR...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
bin="$build/tools/render_sound"
mkdir -p "$build/tools"
if [ ! -x "$bin" ] || [ "$root/tools/render_sound.cpp" -nt "$bin" ] || \
   [ "$build/engine/libengine_audio.a" -nt "$bin" ]; then
  c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$root" "$root/tools/render_sound.cpp" \
    "$build/engine/libengine_audio.a" "$build/engine/libengine_core.a" \
    $(pkg-config --libs openal sdl2) -o "$bin"
fi
exec "$bin" "$@"
