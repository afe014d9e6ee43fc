#!/usr/bin/env bash
# Runs fuzz targets from a build folder, a few at a time.
#   fuzz/run.sh <build-folder> [seconds] [target ...]
# Found inputs grow a working corpus in <build-folder>/fuzz-work/<target>; crashing inputs land in
# fuzz/crashes/<target>/ and each target's log in <build-folder>/fuzz-work/<target>.log.
set -euo pipefail

build=${1:?usage: fuzz/run.sh <build-folder> [seconds] [target ...]}
seconds=${2:-90}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(nrbf_reader json_records input_asset animator_controller particle_settings timeline_asset
           sound_recipe audio_database sprite_manifest preferences project_settings string_table sprite_image
           content_databases)
fi
jobs=${FUZZ_JOBS:-4}

run_one() {
  local target=$1
  local work="$build/fuzz-work/$target"
  mkdir -p "$work" "$here/crashes/$target"
  local dict=()
  [ -f "$here/dict/$target.dict" ] && dict=(-dict="$here/dict/$target.dict")
  # SDL_image 2.6.3 keeps the 16-byte parsed image of an SVG its parser finds no size in (it
  # returns before freeing it); that leak is the library's, so leaks are not counted there.
  [ "$target" = sprite_image ] && dict+=(-detect_leaks=0)
  "$build/fuzz/fuzz_$target" "$work" "$here/corpus/$target" "${dict[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$here/crashes/$target/" >"$work.log" 2>&1 || true
  local status="no finding"
  grep -qE "^==[0-9]+==ERROR|deadly signal|runtime error|Timeout|out-of-memory" "$work.log" && status="FINDING, see $work.log"
  printf '%-22s %s execs  %s\n' "$target" "$(grep -oP 'stat::number_of_executed_units: *\K[0-9]+' "$work.log" || echo '?')" "$status"
}

running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
