# Sourced by the sound tools' wrappers (sound_report.sh, render_sound.sh).
# Sets `root` to the checkout, and gives `sound_tool NAME BUILD_DIR`, which
# prints the path of tools/NAME.cpp built against the build folder's engine
# libraries, building it again when it is missing or older than its source or
# the audio library.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

sound_tool() {
  local name=$1 build=$2
  local bin="$build/tools/$name"
  mkdir -p "$build/tools"
  if [ ! -x "$bin" ] || [ "$root/tools/$name.cpp" -nt "$bin" ] || \
     [ "$build/engine/libengine_audio.a" -nt "$bin" ]; then
    c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$root" "$root/tools/$name.cpp" \
      "$build/engine/libengine_audio.a" "$build/engine/libengine_core.a" \
      $(pkg-config --libs openal sdl2) -o "$bin" >&2
  fi
  printf '%s\n' "$bin"
}
