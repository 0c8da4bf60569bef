#!/usr/bin/env bash
# sim_cli_test.sh FISHMERGE_SIM CONTENT_DIR
# The simulator's command line: bad options exit 2 with a message; a short run writes the
# CSV and both plots and prints the summary; a broken fish table is refused.
set -u
exe=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "sim_cli_test: $*" >&2
  failed=1
}

# refused NAME EXPECTED_STDERR_PART ARGS...: must exit 2 and say why.
refused() {
  local name=$1 part=$2
  shift 2
  timeout 60 "$exe" --content "$content" --out "$work/never" "$@" >"$work/out" 2>"$work/err" </dev/null
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$name: exit $rc, expected 2"
  grep -qF -- "$part" "$work/err" || fail "$name: stderr lacks \"$part\": $(head -c 300 "$work/err")"
}
refused "unknown strategy" "--strategy is one of" --strategy lazy
refused "bad span" "--span needs a time above 0" --span -1h
refused "step too coarse" "--step needs seconds from 0.01 to 0.25" --step 2
refused "bad seed" "--seed needs a whole number" --seed many
refused "unknown option" "unknown option" --turbo
refused "missing value" "--span needs a value" --span
[ -e "$work/never" ] && fail "a refused run made its output folder"

"$exe" --help >"$work/out" 2>&1 || fail "--help exit $?"
grep -qF -- "--strategy NAME" "$work/out" || fail "--help lacks the options"

out="$work/run"
timeout 120 "$exe" --content "$content" --out "$out" --span 10m --sample 2m --strategy merge --seed 5 \
  >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 0 ] || fail "short run: exit $rc; $(head -c 300 "$work/err")"
head -n 1 "$out/sim.csv" | grep -qx \
  "strategy,time_s,coins,best_level,income_per_s,merges,chests,coin_fish,offline_claims,offline_coins,lap_coins,dragons" ||
  fail "sim.csv header: $(head -n 1 "$out/sim.csv")"
rows=$(grep -c '^merge,' "$out/sim.csv")
[ "$rows" -ge 6 ] || fail "sim.csv has $rows rows of merge"
for png in coins.png level.png; do
  [ "$(head -c 4 "$out/$png" | tail -c 3)" = "PNG" ] || fail "$png is not a PNG"
done
grep -q "^merge " "$work/out" || fail "summary lacks the strategy: $(cat "$work/out")"
grep -qF "x real time" "$work/out" || fail "summary lacks the speed"

# The same seed writes the same CSV.
timeout 120 "$exe" --content "$content" --out "$work/again" --span 10m --sample 2m --strategy merge --seed 5 \
  --no-plots >/dev/null 2>&1
cmp -s "$out/sim.csv" "$work/again/sim.csv" || fail "the same seed wrote another CSV"
[ -e "$work/again/coins.png" ] && fail "--no-plots drew a plot"

# A fish table with a price that is no number is refused (exit 1, the row named).
sed '3s/,200,/,cheap,/' "$content/config/fish.csv" >"$work/bad.csv"
timeout 60 "$exe" --content "$content" --out "$work/bad" --span 1m --fish-table "$work/bad.csv" >/dev/null 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "bad fish table: exit $rc, expected 1"
grep -qF "bad.csv" "$work/err" || fail "bad fish table: stderr lacks the file: $(head -c 300 "$work/err")"
exit $failed
