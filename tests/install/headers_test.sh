#!/usr/bin/env bash
# headers_test.sh BUILD_DIR CXX JOBS
# Installs the kit package alone into a temporary prefix and compiles every installed
# header on its own, as a game including just that header would: each must bring what it
# uses. Reports every header that fails, with the compiler's first lines.
set -euo pipefail
build=$1 cxx=$2 jobs=${3:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "headers_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" --component dev >"$work/install.log"
inc=$work/prefix/include/reef
[ -d "$inc" ] || fail "no headers installed"
deps=$(pkg-config --cflags sdl2 SDL2_ttf SDL2_image SDL2_mixer fontconfig sqlite3)
find "$inc" -name '*.h' | sort >"$work/headers"
count=$(wc -l <"$work/headers")
[ "$count" -gt 100 ] || fail "only $count headers installed"

mkdir -p "$work/out"
export cxx inc deps work
# One compiler per header, `jobs` at a time; a failing header leaves its log behind.
xargs -a "$work/headers" -P "$jobs" -I{} bash -c '
  h={}; rel=${h#$inc/}; log=$work/out/$(echo "$rel" | tr / _).log
  printf "#include \"%s\"\n" "$rel" >"$log.cpp"
  if "$cxx" -std=c++20 -fsyntax-only -I"$inc" $deps "$log.cpp" >"$log" 2>&1; then rm -f "$log" "$log.cpp"; fi
'
failed=$(find "$work/out" -name '*.log' | sort)
if [ -n "$failed" ]; then
  for log in $failed; do
    echo "--- $(basename "$log" .log)"
    grep -m3 'error' "$log" || head -n3 "$log"
  done
  fail "$(echo "$failed" | wc -l) of $count headers do not compile on their own"
fi
echo "headers_test: $count headers compile on their own"
