#!/usr/bin/env bash
# deb_test.sh SOURCE_DIR VERSION
# Builds the Debian package the way `make deb` does (a Release tree for /usr, CPack's DEB
# generator), checks its control data and file list, runs lintian when present, installs
# it into an empty dpkg root and runs the installed game headless to a screenshot.
set -euo pipefail
src=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }
# dpkg runs ldconfig and start-stop-daemon from the system folders, whatever PATH says.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || fail "$tool is missing (tools/install-deps.sh test installs it)"
done

cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFM_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "configure"; }
cmake --build "$work/build" -j "$(nproc)" >>"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; fail "build"; }
(cd "$work/build" && cpack -G DEB >>"$work/build.log" 2>&1) || { tail -30 "$work/build.log"; fail "cpack"; }
deb=$work/build/deb/fishmerge_${version}_amd64.deb
[ -f "$deb" ] || fail "no package $deb"

# Control data: name, version, section, and the runtime libraries and fonts it needs.
[ "$(dpkg-deb -f "$deb" Package)" = fishmerge ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
deps=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
            libsqlite3-0 libfontconfig1 libfmt9 "fonts-noto-cjk | fonts-wqy-microhei"; do
  grep -qF "$need" <<<"$deps" || fail "Depends lacks $need: $deps"
done
grep -q 'asan\|ubsan\|libgtest\|libbenchmark' <<<"$deps" && fail "test libraries in Depends: $deps"

# File list: the game under /usr, nothing of the kit's development files, nothing in /usr/local.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/games/fishmerge ./usr/share/fishmerge/config/fish.csv \
         ./usr/share/fishmerge/atlas/fish_icons.png \
         ./usr/share/applications/io.fishmerge.FishMerge.desktop \
         ./usr/share/metainfo/io.fishmerge.FishMerge.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/fishmerge.png \
         ./usr/share/man/man6/fishmerge.6.gz ./usr/share/doc/fishmerge/copyright \
         ./usr/share/doc/fishmerge/changelog.gz; do
  grep -qxF "$f" "$work/files" || fail "package lacks $f"
done
grep -E '^\./usr/(include|lib)/|^\./usr/local/' "$work/files" && fail "development or /usr/local files packaged"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian errors"; }
fi

# Installed into an empty system root, the game starts and finds its content.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log"; fail "dpkg -i"; }
env -u FM_CONTENT_DIR "$root/usr/games/fishmerge" --headless --data-dir "$work/data" \
  --screenshot "$work/shot.png" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "installed game failed"; }
[ -s "$work/shot.png" ] || fail "no screenshot"
dpkg --root="$root" --force-script-chrootless -r fishmerge >>"$work/dpkg.log" 2>&1 || fail "dpkg -r"
[ ! -e "$root/usr/games/fishmerge" ] || fail "dpkg -r left the executable"
echo "deb_test: ok"
