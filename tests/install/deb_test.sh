#!/usr/bin/env bash
# deb_test.sh SOURCE_DIR VERSION
# Builds the Debian packages the way `make deb` does (dpkg-buildpackage over debian/, in a
# copy of the tree), checks the two packages' control data and file lists, the game's
# hardening, lintian's verdict (no error, no warning), then installs both into an empty dpkg
# root and runs the installed game headless to a screenshot. Skips (77) where the packaging
# tools are missing, except in CI, which installs them.
set -euo pipefail
src=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }
# dpkg runs ldconfig and start-stop-daemon from the system folders, whatever PATH says.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
for tool in dpkg-buildpackage dh dpkg-deb readelf lintian; do
  if ! command -v $tool >/dev/null; then
    [ "${CI:-}" = true ] && fail "$tool is missing (tools/install-deps.sh test installs it)"
    echo "deb_test: skipped, no $tool"; exit 77
  fi
done
changelog_version=$(cd "$src" && dpkg-parsechangelog -S Version)
[ "$changelog_version" = "$version" ] \
  || fail "debian/changelog is at $changelog_version, the project at $version"

JOBS=${JOBS:-$(nproc)} bash "$src/tools/build-deb.sh" "$work/out" >"$work/make.log" 2>&1 \
  || { cat "$work/make.log"; fail "build-deb.sh failed"; }
arch=$(dpkg --print-architecture)
game=$work/out/fishmerge_${version}_${arch}.deb
data=$work/out/fishmerge-data_${version}_all.deb
[ -f "$game" ] && [ -f "$data" ] || { ls "$work/out"; fail "packages missing"; }

# Control data: names, versions, architectures, and what the game needs.
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$game" Architecture)" = "$arch" ] || fail "game architecture"
[ "$(field "$data" Architecture)" = all ] || fail "content is not Architecture: all"
for deb in "$game" "$data"; do
  [ "$(field "$deb" Version)" = "$version" ] || fail "$(basename "$deb"): version"
  [ "$(field "$deb" Section)" = games ] || fail "$(basename "$deb"): section"
done
deps=$(field "$game" Depends)
for need in "fishmerge-data (= $version)" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 \
            libsdl2-mixer-2.0-0 libsqlite3-0 libfontconfig1 libfmt9 "fonts-noto-cjk | fonts-wqy-microhei"; do
  grep -qF "$need" <<<"$deps" || fail "Depends lacks $need: $deps"
done
grep -q 'asan\|ubsan\|libgtest\|libbenchmark' <<<"$deps" && fail "test libraries in Depends: $deps"

# File lists: the executable and desktop files in the game, the content alone in the data
# package, no kit development files, nothing in /usr/local.
dpkg-deb -c "$game" | awk '{print $6}' >"$work/game.files"
dpkg-deb -c "$data" | awk '{print $6}' >"$work/data.files"
for f in ./usr/games/fishmerge ./usr/share/applications/io.fishmerge.FishMerge.desktop \
         ./usr/share/metainfo/io.fishmerge.FishMerge.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/fishmerge.png \
         ./usr/share/man/man6/fishmerge.6.gz ./usr/share/doc/fishmerge/copyright \
         ./usr/share/doc/fishmerge/changelog.gz; do
  grep -qxF "$f" "$work/game.files" || fail "fishmerge lacks $f"
done
for f in ./usr/share/fishmerge/config/fish.csv ./usr/share/fishmerge/atlas/fish_icons.png \
         ./usr/share/doc/fishmerge-data/copyright; do
  grep -qxF "$f" "$work/data.files" || fail "fishmerge-data lacks $f"
done
grep -q '^\./usr/share/fishmerge/' "$work/game.files" && fail "content in the architecture's package"
grep -q '^\./usr/games/' "$work/data.files" && fail "executable in the content package"
cat "$work/game.files" "$work/data.files" | grep -E '^\./usr/(include|lib)/|^\./usr/local/' \
  && fail "development or /usr/local files packaged"

# Hardening with dpkg's flags: position-independent, immediate binding, fortified calls.
dpkg-deb -x "$game" "$work/x"
exe=$work/x/usr/games/fishmerge
# Whole outputs first: grep -q leaving a pipe early would fail the pipeline (pipefail).
readelf -hW "$exe" >"$work/elf.header"
readelf -dW "$exe" >"$work/elf.dynamic"
readelf -lW "$exe" >"$work/elf.segments"
readelf --dyn-syms -W "$exe" >"$work/elf.symbols"
grep -q 'Type:.*DYN' "$work/elf.header" || fail "not position-independent"
grep -qE 'BIND_NOW|FLAGS.*NOW' "$work/elf.dynamic" || fail "no immediate binding (bindnow)"
grep -q GNU_RELRO "$work/elf.segments" || fail "no RELRO"
grep -qE '__(memcpy|snprintf|sprintf|fprintf|printf|read|strcpy)_chk' "$work/elf.symbols" \
  || fail "no fortified functions"

# lintian: no error, no warning (pedantic and informational tags are allowed).
changes=$(ls "$work"/out/fishmerge_"${version}"_*.changes)
lintian "$changes" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]:' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

# Installed into an empty system root, the game starts and finds its content.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$data" "$game" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log"; fail "dpkg -i"; }
env -u FM_CONTENT_DIR "$root/usr/games/fishmerge" --headless --data-dir "$work/data" \
  --screenshot "$work/shot.png" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "installed game failed"; }
[ -s "$work/shot.png" ] || fail "no screenshot"
dpkg --root="$root" --force-script-chrootless --force-depends -r fishmerge fishmerge-data \
  >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r"; }
[ ! -e "$root/usr/games/fishmerge" ] || fail "dpkg -r left the executable"
[ ! -e "$root/usr/share/fishmerge" ] || fail "dpkg -r left the content"
echo "deb_test: ok"
