#!/usr/bin/env bash
# app_figures.sh FISHMERGE [FRAMES] [RUNS]
# The whole-game figures beside the floor's: start to first presented frame, PSS on the main
# screen, the unpaced frame (wall and CPU) and heap allocations per frame, as medians of RUNS
# runs of `fishmerge --bench-frames` and of `fm_floor --bench-frames` (the bare SDL2 program
# drawing the same main screen, built beside fishmerge), the two run in turn so both see the
# same machine. The game starts on the save of bench_save.sh, the one fm_floor's main screen
# was recorded from (tools/bench/record_floor_screen.sh). Headless (software) always; in a real window under Xvfb (one server for all
# the window runs) with the GL and the software renderer when Xvfb is installed.
set -euo pipefail
exe=${1:?usage: $0 FISHMERGE [FRAMES] [RUNS]} frames=${2:-300} runs=${3:-7}
floor=$(dirname "$exe")/fm_floor
[ -x "$floor" ] || { echo "app_figures: no $floor (build the benchmarks)" >&2; exit 1; }
source "$(dirname "$0")/bench_save.sh"
save=$(mktemp -d)
bench_save "$exe" "$save"

median() { sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }

# One run: prints "start_ms pss_mb wall_ms cpu_ms allocs".
run_once() {
  local t0 out
  t0=$(date +%s%N)
  out=$("$@" 2>/dev/null | while IFS= read -r line; do
          [ "$line" = FIRST_FRAME ] && echo "FIRST_FRAME_NS $(( $(date +%s%N) - t0 ))" || echo "$line"
        done) || true
  awk '/^FIRST_FRAME_NS/ {s = $2 / 1e6} /^FRAMES/ {w = $3; c = $4} /^ALLOCS/ {a = $2}
       /^PSS_KB/ {p = $2 / 1024}
       END {printf "%.0f %.1f %s %s %s\n", s, p, (w == "" ? "-" : w), (c == "" ? "-" : c), (a == "" ? "-" : a)}' <<<"$out"
}

# Column `k` (1 start … 5 allocs) of a file of runs, as its median.
col() { awk -v k="$2" '{print $k}' "$1" | median; }

# One setting: RUNS interleaved pairs, then the table rows. $1 label, $2 goal factor for the
# frame, then the options both programs take.
compare() {
  local label=$1 factor=$2; shift 2
  local fl gm data
  fl=$(mktemp) gm=$(mktemp)
  for _ in $(seq "$runs"); do
    run_once "$floor" "$@" --bench-frames "$frames" >>"$fl"
    data=$(mktemp -d)
    cp -r "$save/." "$data"
    run_once "$exe" "$@" --data-dir "$data" --seed 1 --scene Game --bench-frames "$frames" >>"$gm"
    rm -rf "$data"
  done
  local fs gs fp gp fw gw fc gc fa ga
  fs=$(col "$fl" 1) gs=$(col "$gm" 1) fp=$(col "$fl" 2) gp=$(col "$gm" 2)
  fw=$(col "$fl" 3) gw=$(col "$gm" 3) fc=$(col "$fl" 4) gc=$(col "$gm" 4)
  fa=$(col "$fl" 5) ga=$(col "$gm" 5)
  rm -f "$fl" "$gm"
  awk -v l="$label" -v f="$factor" -v fs="$fs" -v gs="$gs" -v fp="$fp" -v gp="$gp" -v fw="$fw" \
      -v gw="$gw" -v fc="$fc" -v gc="$gc" -v fa="$fa" -v ga="$ga" 'BEGIN {
    printf "| %s | start → first frame | %s ms | %s ms | %+d ms | ≤ +60 ms | %s |\n", l, fs, gs, gs - fs, (gs - fs <= 60 ? "met" : "not met")
    printf "| %s | PSS, main screen | %s MB | %s MB | %+.1f MB | ≤ +40 MB | %s |\n", l, fp, gp, gp - fp, (gp - fp <= 40 ? "met" : "not met")
    r = (fw > 0 ? gw / fw : 0)
    printf "| %s | frame, wall | %s ms | %s ms | × %.2f | ≤ × %s | %s |\n", l, fw, gw, r, f, (r <= f ? "met" : "not met")
    printf "| %s | frame, CPU | %s ms | %s ms | × %.2f | | |\n", l, fc, gc, (fc > 0 ? gc / fc : 0)
    printf "| %s | allocations / frame | %s | %s | %+d | | |\n", l, fa, ga, ga - fa
  }'
}

echo "== the main screen, floor (bare SDL2) and game in turn: medians of $runs runs, $frames unpaced frames"
echo "   load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "| setting | figure | floor | game | game − floor / ratio | goal | status |"
echo "|---|---|---|---|---|---|---|"
trap 'rm -rf "$save"' EXIT
compare "headless, software" 1.2 --headless
if command -v Xvfb >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1080x1920x24 -nolisten tcp 2>/dev/null & echo "PID $!")
  read -r xpid_line <&3 || true
  read -r display <&3 || true
  xpid=${xpid_line#PID }
  trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$save"' EXIT
  if [ -n "${display:-}" ]; then
    export DISPLAY=":$display"
    compare "window, GL" 1.3 --renderer gl
    compare "window, software" 1.2 --renderer software
  fi
fi
