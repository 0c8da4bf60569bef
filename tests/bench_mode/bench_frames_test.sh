#!/usr/bin/env bash
# bench_frames_test.sh FISHMERGE CONTENT_DIR
# --bench-frames prints FIRST_FRAME, then the frame, allocation, memory and drawn-frame lines, and quits
# with 0; --renderer gl without a window is refused.
set -euo pipefail
exe=$1 content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "bench_frames_test: $*" >&2; exit 1; }

out=$("$exe" --headless --data-dir "$data" --content "$content" --seed 1 --scene Game \
        --bench-frames 40 2>/dev/null)
lines=$(printf '%s\n' "$out" | grep -E '^(FIRST_FRAME|FRAMES|ALLOCS|PSS_KB|DRAWN)')
[ "$(printf '%s\n' "$lines" | head -n1)" = FIRST_FRAME ] || fail "FIRST_FRAME does not come first: $out"
printf '%s\n' "$lines" | grep -Eq '^FRAMES 40 [0-9]+\.[0-9]{3} [0-9]+\.[0-9]{3}$' || fail "no FRAMES line: $out"
printf '%s\n' "$lines" | grep -Eq '^ALLOCS -?[0-9]+$' || fail "no ALLOCS line: $out"
printf '%s\n' "$lines" | grep -Eq '^PSS_KB [0-9]+$' || fail "no PSS_KB line: $out"
# The bench draws every frame in full, still screen or not.
printf '%s\n' "$lines" | grep -Eq '^DRAWN 40$' || fail "not every frame was drawn: $out"

set +e
"$exe" --headless --data-dir "$data" --content "$content" --renderer gl --bench-frames 5 \
  >/dev/null 2>"$data/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--headless --renderer gl exited $rc, expected 2"
grep -q 'needs a window' "$data/err" || fail "no message for --renderer gl without a window"
echo "bench_frames_test: ok"
