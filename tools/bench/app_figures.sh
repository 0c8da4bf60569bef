#!/usr/bin/env bash
# app_figures.sh FISHMERGE [FRAMES] [RUNS]
# The whole-game figures against two floors: start to first presented frame, PSS on the main
# screen, the unpaced frame (wall and CPU) and heap allocations per frame, as medians of RUNS
# interleaved rounds (each round runs every floor and the game once, so all see the same
# machine); ratios are medians of the rounds' paired ratios.
#
# The floors:
#   reference  the bare SDL2 program in $FM_REFERENCE_FLOOR (default ../shared/perf/floor beside
#              the repository), drawing a main screen of the same shape; the yardstick. It is
#              compiled here into a scratch folder and needs a window, so only the window
#              settings are measured against it. Absent: said, and skipped.
#   replay     fm_floor, built beside fishmerge: replays the game's own recorded draw list.
#
# The game takes the player's path: the loading scene, then the main screen, on the save of
# bench_save.sh (consent given; the one fm_floor's main screen was recorded from). Its figures
# are the main screen's (--bench-frames counts once the loading scene has ended);
# FM_BENCH_GAME_ARGS adds options to the game's runs ("--scene Game" starts on the main screen,
# the way to measure a build whose --bench-frames still counts the loading scene). Headless
# (software) always; in a real window under Xvfb (one server for all the window runs) with the
# GL and the software renderer when Xvfb is installed.
set -euo pipefail
exe=${1:?usage: $0 FISHMERGE [FRAMES] [RUNS]} frames=${2:-300} runs=${3:-7}
here=$(cd "$(dirname "$0")" && pwd)
replay=$(dirname "$exe")/fm_floor
[ -x "$replay" ] || { echo "app_figures: no $replay (build the benchmarks)" >&2; exit 1; }
reference_dir=${FM_REFERENCE_FLOOR:-$here/../../../shared/perf/floor}
reference_font=${FM_REFERENCE_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}
source "$here/bench_save.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bench_save "$exe" "$scratch/save"

reference=""
if [ -f "$reference_dir/floor.cpp" ]; then
  # shellcheck disable=SC2046
  if g++ -O2 -std=c++20 "$reference_dir/floor.cpp" -o "$scratch/reference_floor" \
       $(sdl2-config --cflags --libs) -lSDL2_ttf -lSDL2_image 2>"$scratch/cc.log"; then
    reference="$scratch/reference_floor"
  else
    echo "app_figures: the reference floor in $reference_dir did not compile:" >&2
    cat "$scratch/cc.log" >&2
  fi
fi

median() { sort -g | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "-")}'; }

# One run of a program: prints "start_ms pss_mb wall_ms cpu_ms allocs". The start is stamped
# as the FIRST_FRAME line is read. PSS is the program's own PSS_KB line when it prints one, else
# the last reading of its /proc smaps_rollup, taken every 10 ms after its first frame (the
# reference floor prints none).
run_once() {
  local t0 pid pipe pss=0 kb
  rm -f "$scratch/pid" "$scratch/out"
  t0=$(date +%s%N)
  { "$@" 2>/dev/null & echo $! >"$scratch/pid"; wait; } |
    while IFS= read -r line; do
      if [ "$line" = FIRST_FRAME ]; then echo "FIRST_FRAME_NS $(( $(date +%s%N) - t0 ))"; else echo "$line"; fi
    done >"$scratch/out" &
  pipe=$!
  until [ -s "$scratch/pid" ]; do sleep 0.001; done
  pid=$(cat "$scratch/pid")
  while kill -0 "$pid" 2>/dev/null; do
    if grep -q '^FIRST_FRAME_NS' "$scratch/out" 2>/dev/null; then
      kb=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || true)
      [ -n "$kb" ] && pss=$kb
    fi
    sleep 0.01
  done
  wait "$pipe" || true
  awk -v ext="$pss" '/^FIRST_FRAME_NS/ {s = $2 / 1e6} /^FRAMES/ {w = $3; c = $4} /^ALLOCS/ {a = $2}
       /^PSS_KB/ {p = $2}
       END {printf "%s %.1f %s %s %s\n", (s == "" ? "-" : sprintf("%.0f", s)), (p != "" ? p : ext) / 1024,
            (w == "" ? "-" : w), (c == "" ? "-" : c), (a == "" ? "-" : a)}' "$scratch/out"
}

# Column k (1 start … 5 allocs) of a file of runs, as its median.
col() { awk -v k="$2" '{print $k}' "$1" | median; }
# The median over the rounds of game[k] − floor[k] ("diff") or game[k] / floor[k] ("ratio").
paired() {
  paste -d' ' "$1" "$2" | awk -v k="$3" -v op="$4" '{
    f = $k; g = $(k + 5)
    if (f == "-" || g == "-") next
    if (op == "diff") print g - f; else if (f > 0) print g / f }' | median
}

# The rows of one floor against the game: $1 setting, $2 floor's name, $3 floor runs, $4 game
# runs, $5 goal factor for the frame.
rows() {
  local setting=$1 name=$2 fl=$3 gm=$4 factor=$5
  awk -v l="$setting" -v n="$name" -v f="$factor" \
      -v fs="$(col "$fl" 1)" -v gs="$(col "$gm" 1)" -v ds="$(paired "$fl" "$gm" 1 diff)" \
      -v fp="$(col "$fl" 2)" -v gp="$(col "$gm" 2)" -v dp="$(paired "$fl" "$gm" 2 diff)" \
      -v fw="$(col "$fl" 3)" -v gw="$(col "$gm" 3)" -v rw="$(paired "$fl" "$gm" 3 ratio)" \
      -v fc="$(col "$fl" 4)" -v gc="$(col "$gm" 4)" -v rc="$(paired "$fl" "$gm" 4 ratio)" \
      -v fa="$(col "$fl" 5)" -v ga="$(col "$gm" 5)" 'BEGIN {
    printf "| %s | %s | start → first frame | %s ms | %s ms | %+d ms | ≤ +60 ms | %s |\n", l, n, fs, gs, ds, (ds <= 60 ? "met" : "not met")
    printf "| %s | %s | PSS, main screen | %s MB | %s MB | %+.1f MB | ≤ +40 MB | %s |\n", l, n, fp, gp, dp, (dp <= 40 ? "met" : "not met")
    printf "| %s | %s | frame, wall | %s ms | %s ms | × %.2f | ≤ × %s | %s |\n", l, n, fw, gw, rw, f, (rw <= f ? "met" : "not met")
    printf "| %s | %s | frame, CPU | %s ms | %s ms | × %.2f | | |\n", l, n, fc, gc, rc
    printf "| %s | %s | allocations / frame | %s | %s | | 0 | %s |\n", l, n, fa, ga, (ga == 0 ? "met" : "not met")
  }'
}

# One setting: RUNS rounds of replay floor, game, reference floor, then the rows. $1 label,
# $2 goal factor for the frame, $3 "ref" to run the reference floor (with PEER_SOFTWARE=1 when
# $4 is "software"), then the options the game and fm_floor take.
compare() {
  local label=$1 factor=$2 with_ref=$3 soft=$4; shift 4
  local rp=$scratch/replay gm=$scratch/game rf=$scratch/reference data
  : >"$rp"; : >"$gm"; : >"$rf"
  for _ in $(seq "$runs"); do
    run_once "$replay" "$@" --bench-frames "$frames" >>"$rp"
    data=$(mktemp -d)
    cp -r "$scratch/save/." "$data"
    # shellcheck disable=SC2086
    run_once "$exe" "$@" --data-dir "$data" --seed 1 ${FM_BENCH_GAME_ARGS:-} \
      --bench-frames "$frames" >>"$gm"
    rm -rf "$data"
    if [ "$with_ref" = ref ]; then
      (cd "$reference_dir" && run_once env PEER_FONT="$reference_font" PEER_FRAMES="$frames" \
         ${soft:+PEER_SOFTWARE=1} "$reference") >>"$rf"
    fi
  done
  [ "$with_ref" = ref ] && rows "$label" reference "$rf" "$gm" "$factor"
  rows "$label" replay "$rp" "$gm" "$factor"
}

echo "== the main screen against two floors: medians of $runs interleaved rounds, $frames unpaced frames"
echo "   reference: the bare SDL2 program of ${reference_dir} (the yardstick);"
echo "   replay: fm_floor, the game's own draw list replayed; the game on the player's path"
echo "   load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
[ -n "$reference" ] ||
  echo "   no reference floor at $reference_dir (set FM_REFERENCE_FLOOR): its rows are skipped"
echo "| setting | floor | figure | floor | game | game − floor / ratio | goal | status |"
echo "|---|---|---|---|---|---|---|---|"
# The reference floor needs a window: headless figures are against the replay floor alone.
compare "headless, software" 1.2 - "" --headless
if command -v Xvfb >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1080x1920x24 -nolisten tcp 2>/dev/null & echo "PID $!")
  read -r xpid_line <&3 || true
  read -r display <&3 || true
  xpid=${xpid_line#PID }
  trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
  if [ -n "${display:-}" ]; then
    export DISPLAY=":$display"
    with=${reference:+ref}
    compare "window, GL" 1.3 "${with:--}" "" --renderer gl
    compare "window, software" 1.2 "${with:--}" software --renderer software
  fi
else
  echo "   no Xvfb: no window figures, none against the reference floor"
fi
