#!/usr/bin/env bash
# record_floor_screen.sh FISHMERGE [OUT] [SCREENSHOT]
# Records the main screen the benchmarks measure (the save of bench_save.sh, three seconds
# in, when the pool's swimmers are out) as the draw list fm_floor replays, by default into
# bench/floor/main_screen.draws, and the game's screenshot of it (by default
# /tmp/main_screen.png; compare it with `fm_floor --headless --screenshot FILE`). Run it
# again when the main screen changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:?usage: $0 FISHMERGE [OUT] [SCREENSHOT]} out=${2:-$here/../../bench/floor/main_screen.draws}
shot=${3:-/tmp/main_screen.png}
source "$here/bench_save.sh"
data=$(mktemp -d) script=$(mktemp)
trap 'rm -rf "$data" "$script"' EXIT
bench_save "$exe" "$data"
printf 'wait 3\nscreenshot %s\nquit\n' "$shot" >"$script"
FM_RECORD_DRAWS=$out "$exe" --headless --data-dir "$data" --seed 1 --scene Game --script "$script" >/dev/null
echo "recorded $(wc -l <"$out") drawing calls into $out"
