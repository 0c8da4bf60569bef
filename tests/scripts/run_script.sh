#!/usr/bin/env bash
# run_script.sh FISHMERGE SCRIPT CONTENT_DIR
# Runs one automation script headless in a fresh data folder and checks its exit code.
set -u
exe=$1 script=$2 content=$3
args=$(sed -n 's/^# fishmerge-args://p' "$script" | head -n1)
want=$(sed -n 's/^# expect-exit: *//p' "$script" | head -n1)
want=${want:-0}
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.err"' EXIT
# shellcheck disable=SC2086
"$exe" --headless --data-dir "$data" --content "$content" --seed 1 --clock "2021-09-05 20:38:16" $args --script "$script" 2>"$data.err"
rc=$?
cat "$data.err" >&2
if [ "$rc" -ne "$want" ]; then
  echo "run_script: $script exited with $rc, expected $want" >&2
  exit 1
fi
# The scene must start with every declared reference wired.
if grep -q 'left empty at start' "$data.err"; then
  echo "run_script: $script: a component started with an empty reference" >&2
  exit 1
fi
exit 0
