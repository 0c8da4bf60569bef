#!/usr/bin/env bash
# app_figures.sh FISHMERGE [FRAMES] [RUNS]
# The whole-game figures: start to first presented frame, PSS on the main screen, the
# unpaced frame (wall and CPU) and heap allocations per frame, as medians of RUNS runs of
# `fishmerge --bench-frames`. Headless (software) always; in a real window under Xvfb with
# the GL and the software renderer when xvfb-run is installed.
set -euo pipefail
exe=${1:?usage: $0 FISHMERGE [FRAMES] [RUNS]} frames=${2:-300} runs=${3:-7}

median() { sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }

measure() {  # label, then the command's extra options
  local label=$1; shift
  local starts=() walls=() cpus=() allocs=() pss=()
  for _ in $(seq "$runs"); do
    local data; data=$(mktemp -d)
    local t0; t0=$(date +%s%N)
    local out; out=$("$@" --data-dir "$data" --seed 1 --scene Game --bench-frames "$frames" 2>/dev/null \
      | while IFS= read -r line; do
          [ "$line" = FIRST_FRAME ] && echo "FIRST_FRAME_NS $(( $(date +%s%N) - t0 ))" || echo "$line"
        done)
    rm -rf "$data"
    starts+=("$(awk '/^FIRST_FRAME_NS/ {printf "%.0f", $2 / 1e6}' <<<"$out")")
    walls+=("$(awk '/^FRAMES/ {print $3}' <<<"$out")")
    cpus+=("$(awk '/^FRAMES/ {print $4}' <<<"$out")")
    allocs+=("$(awk '/^ALLOCS/ {print $2}' <<<"$out")")
    pss+=("$(awk '/^PSS_KB/ {printf "%.1f", $2 / 1024}' <<<"$out")")
  done
  printf '%-22s first frame %5s ms   PSS %6s MB   frame %7s ms wall %7s ms cpu   allocs/frame %s\n' \
    "$label" "$(printf '%s\n' "${starts[@]}" | median)" "$(printf '%s\n' "${pss[@]}" | median)" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${cpus[@]}" | median)" \
    "$(printf '%s\n' "${allocs[@]}" | median)"
}

echo "== whole game, main screen, $frames unpaced frames, median of $runs runs"
measure "headless (software)" "$exe" --headless
if command -v xvfb-run >/dev/null; then
  measure "window, GL" xvfb-run -a -s "-screen 0 1080x1920x24" "$exe" --renderer gl
  measure "window, software" xvfb-run -a -s "-screen 0 1080x1920x24" "$exe" --renderer software
fi
