#!/usr/bin/env bash
# bench_frames_test.sh FISHMERGE CONTENT_DIR
# --bench-frames prints FIRST_FRAME, then the frame, allocation, memory, drawn-frame and scene lines,
# and quits with 0; started the player's way, it measures the main screen, not the loading scene;
# --renderer gl without a window is refused.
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
printf '%s\n' "$out" | grep -qx 'SCENE Game' || fail "no SCENE Game line: $out"

# The player's way in: the loading scene (its bar runs two seconds), consent given before, then
# the main screen. The frames counted, and the memory, are the main screen's.
player="$data/player"
printf 'wait 1\nclick //agree\nwait 3\nquit\n' >"$data/consent.txt"
"$exe" --headless --data-dir "$player" --content "$content" --seed 1 --script "$data/consent.txt" \
  >/dev/null 2>&1 || fail "the consent run failed"
out=$("$exe" --headless --data-dir "$player" --content "$content" --seed 1 --bench-frames 20 \
        2>/dev/null) || fail "the run through the loading scene failed: $out"
printf '%s\n' "$out" | grep -qx 'SCENE Game' || fail "the loading scene was measured: $out"
printf '%s\n' "$out" | grep -Eq '^FRAMES 20 ' || fail "no FRAMES line through the loading scene: $out"
printf '%s\n' "$out" | grep -Eq '^PSS_KB [0-9]+$' || fail "no PSS_KB on the main screen: $out"

set +e
"$exe" --headless --data-dir "$data" --content "$content" --renderer gl --bench-frames 5 \
  >/dev/null 2>"$data/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--headless --renderer gl exited $rc, expected 2"
grep -q 'needs a window' "$data/err" || fail "no message for --renderer gl without a window"
echo "bench_frames_test: ok"
