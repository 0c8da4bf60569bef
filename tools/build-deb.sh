#!/usr/bin/env bash
# `make deb`: the Debian packages from debian/, built by dpkg-buildpackage in OUT
# (build-deb/ by default) so the source tree and its parent stay clean:
#   OUT/fishmerge-VERSION/   a copy of the tree (no .git, no build folders)
#   OUT/*.deb, *.changes     fishmerge (the game) and fishmerge-data (its content)
#   OUT/lintian.txt          lintian's report, when lintian is installed
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-build-deb}")
JOBS=${JOBS:-$(nproc)}

for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
  command -v $tool >/dev/null || { echo "make deb: $tool is missing (tools/install-deps.sh deb)" >&2; exit 1; }
done
version=$(dpkg-parsechangelog -S Version)
src=$OUT/fishmerge-$version

rm -rf "$src"
mkdir -p "$src"
tar -c --exclude-vcs --exclude='./build*' --exclude='./obj-*' --exclude='./debian/tmp' \
    --exclude='./debian/fishmerge' --exclude='./debian/fishmerge-data' --exclude='./debian/.debhelper' . \
  | tar -x -C "$src"
rm -f "$OUT"/fishmerge*_"$version"_*.deb "$OUT"/fishmerge_"$version"_*.changes \
      "$OUT"/fishmerge_"$version"_*.buildinfo

echo "deb: building fishmerge $version in $src"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$JOBS ${DEB_BUILD_OPTIONS:-}" \
   dpkg-buildpackage -b -us -uc) >"$OUT/build.log" 2>&1 \
  || { tail -40 "$OUT/build.log"; echo "make deb: dpkg-buildpackage failed (log: $OUT/build.log)" >&2; exit 1; }

changes=$(ls "$OUT"/fishmerge_"$version"_*.changes)
if command -v lintian >/dev/null; then
  lintian --info "$changes" >"$OUT/lintian.txt" 2>&1 || true
  echo "deb: lintian: $(grep -c '^[EW]:' "$OUT/lintian.txt" || true) errors and warnings ($OUT/lintian.txt)"
fi
ls -1 "$OUT"/fishmerge*_"$version"_*.deb
