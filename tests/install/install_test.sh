#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR VERSION EXAMPLE_FLAGS
# Installs the build into a temporary DESTDIR, checks the tree, runs the installed game
# headless to a screenshot (no --content: it must find its own), builds the example game
# against the installed Reef package and runs it, then uninstalls and checks nothing is left.
set -euo pipefail
build=$1 src=$2 version=$3 flags=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/dest prefix=/opt/fm
fail() { echo "install_test: $*" >&2; exit 1; }

DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$work/install.log"
root=$dest$prefix
# The kit goes into the standard library folder: the multiarch one where there is one.
multiarch=$(c++ -print-multiarch 2>/dev/null || true)
libdir=lib${multiarch:+/$multiarch}

exe=$(ls "$root"/bin/fishmerge "$root"/games/fishmerge 2>/dev/null | head -n1 || true)
[ -n "$exe" ] || fail "no installed executable in bin/ or games/"
for f in share/fishmerge/config/fish.csv share/fishmerge/atlas/fish_icons.png \
         share/fishmerge/skeleton/Lv_34_ske.json share/fishmerge/docs/privacy.html \
         share/applications/io.fishmerge.FishMerge.desktop \
         share/metainfo/io.fishmerge.FishMerge.metainfo.xml share/man/man6/fishmerge.6.gz \
         share/doc/fishmerge/copyright $libdir/cmake/Reef/ReefConfig.cmake \
         $libdir/cmake/Reef/ReefTargets.cmake include/reef/platform/core/node.h \
         include/reef/ui_widgets/ui_roll_number.h $libdir/libreef_core.a \
         $libdir/libreef_events.a $libdir/libreef_ui_widgets.a; do
  [ -f "$root/$f" ] || fail "missing $f"
done
# Every installed library carries the package's prefix: no libevents.a beside another
# package's.
for a in $(find "$root" -name '*.a'); do
  case "$(basename "$a")" in libreef_*.a) ;; *) fail "library without the package prefix: ${a#$root/}" ;; esac
  [ "$(dirname "$a")" = "$root/$libdir" ] || fail "library outside $libdir: ${a#$root/}"
done
for size in 16 22 24 32 48 64 128 192 256 512; do
  [ -f "$root/share/icons/hicolor/${size}x${size}/apps/fishmerge.png" ] || fail "no ${size}px icon"
done
# The game's own code is not part of the kit package.
for game in main_screen game_state game_windows scenes; do
  [ ! -e "$root/include/reef/$game" ] || fail "game headers installed: $game"
done
grep -q '^Name\[zh_CN\]=欢乐合成鱼$' "$root/share/applications/io.fishmerge.FishMerge.desktop" \
  || fail "desktop entry lacks the Chinese name"
grep -q '^Categories=Game;' "$root/share/applications/io.fishmerge.FishMerge.desktop" \
  || fail "desktop entry lacks the Game category"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/io.fishmerge.FishMerge.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --strict --no-net "$root/share/metainfo/io.fishmerge.FishMerge.metainfo.xml" \
    >"$work/appstream.log" || { cat "$work/appstream.log"; fail "metainfo does not validate"; }
fi
zcat "$root/share/man/man6/fishmerge.6.gz" | grep -q "fishmerge $version" || fail "man page version"

# The installed game: its version, and a headless screenshot from elsewhere, with no
# content option or variable pointing at the build tree.
got=$(env -u FM_CONTENT_DIR "$exe" --version)
[ "$got" = "fishmerge $version" ] || fail "--version printed '$got'"
(cd "$work" && env -u FM_CONTENT_DIR "$exe" --headless --data-dir "$work/data" \
   --screenshot "$work/shot.png" >"$work/run.log" 2>&1) || { cat "$work/run.log"; fail "installed game failed"; }
[ -s "$work/shot.png" ] || fail "no screenshot"
if grep -q 'missing\|not found' "$work/data/fishmerge.log"; then
  cat "$work/data/fishmerge.log"; fail "the installed game misses content"
fi

# The example game, built against the installed package only.
cmake -S "$src/examples/tap_counter" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$root" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  >"$work/example.log" 2>&1 || { cat "$work/example.log"; fail "example does not configure"; }
cmake --build "$work/example" >>"$work/example.log" 2>&1 || { cat "$work/example.log"; fail "example does not build"; }
grep -rq "$src/src" "$work/example/build.ninja" && fail "example reaches into the source tree"
cat >"$work/tap.txt" <<'SCRIPT'
click //tap
click //tap
click //tap
wait 2
expect-text //count "300"
SCRIPT
"$work/example/tap_counter" --headless --data-dir "$work/tapdata" --script "$work/tap.txt" \
  >"$work/tap.log" 2>&1 || { cat "$work/tap.log"; fail "example game failed its script"; }
# A game on the kit is itself: its name and version, its options and not the fish game's,
# its own log and lock in its data folder.
tap=$work/example/tap_counter
got=$("$tap" --version)
[ "$got" = "tap_counter 1.0.0" ] || fail "example --version printed '$got'"
"$tap" --help >"$work/taphelp.txt"
grep -q '^usage: tap_counter ' "$work/taphelp.txt" || fail "example --help names another program"
grep -q -- '--start N' "$work/taphelp.txt" || fail "example --help lacks its own option"
! grep -q -- '--lang\|--fps' "$work/taphelp.txt" || fail "example --help offers the fish game's options"
err=$("$tap" --lang en 2>&1 >/dev/null || true)
case "$err" in "tap_counter: unknown option \"--lang\""*) ;; *) fail "example error: '$err'" ;; esac
err=$("$tap" --start=many 2>&1 >/dev/null || true)
case "$err" in "tap_counter: --start needs a whole number"*) ;; *) fail "example option error: '$err'" ;; esac
for f in tap_counter.log tap_counter.lock; do
  [ -f "$work/tapdata/$f" ] || fail "example data folder lacks $f"
done
! ls "$work/tapdata" | grep -q fishmerge || fail "example data folder has fishmerge files: $(ls "$work/tapdata")"
cat >"$work/start.txt" <<'SCRIPT'
click //tap
wait 2
expect-text //count "1,100"
SCRIPT
"$tap" --headless --data-dir "$work/tapdata2" --start 1000 --script "$work/start.txt" \
  >"$work/start.log" 2>&1 || { cat "$work/start.log"; fail "example --start did not start the count"; }


# Uninstall removes every installed file and our own folders.
DESTDIR=$dest bash "$src/tools/uninstall.sh" "$build" >/dev/null
left=$(find "$dest" -type f | head -5)
[ -z "$left" ] || fail "left after uninstall: $left"
for d in share/fishmerge include/reef $libdir/cmake/Reef share/doc/fishmerge; do
  [ ! -e "$root/$d" ] || fail "folder left after uninstall: $d"
done
echo "install_test: ok"
