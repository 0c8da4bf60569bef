#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. Fast no-op when all are present.
#   tools/install-deps.sh        building and playing the game (make play, make install)
#   tools/install-deps.sh test   also the test, benchmark, fuzzing and packaging tools, and
#                                the browser build's toolchain and browser
#   tools/install-deps.sh web    building the browser version (make web)
#   tools/install-deps.sh deb    only what building the Debian packages needs (make deb):
#                                debian/control's Build-Depends and dpkg-buildpackage
set -euo pipefail

PLAY=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk fonts-wqy-microhei
  fonts-open-sans  # the English texts' font (Chinese ones use the CJK font above)
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libcairo2-dev
  xdg-utils libfile-mimeinfo-perl file shared-mime-info  # the document opener and its type lookup
)
TEST=(
  sqlite3 libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  clang libclang-rt-14-dev
  xvfb xdotool xauth
  dpkg-dev debhelper fakeroot lintian appstream desktop-file-utils
)
# make web: emscripten, the source packages' unpacking (dpkg-dev) and sqlite's generator
# (tcl), the content's web forms (fontTools, oggenc, pngquant); the browser test drives
# chromium from node; brotli precompresses the page beside gzip.
WEB=(
  emscripten dpkg-dev tcl python3-fonttools vorbis-tools pngquant chromium brotli
)
# A node (and its npm) from elsewhere will do; Debian's otherwise.
command -v node >/dev/null 2>&1 || WEB+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB+=(npm)

# debian/control's Build-Depends, one package a line: the first of each alternative, no
# version, debhelper for its compatibility level.
build_depends() {
  sed -n '/^Build-Depends:/,/^[^ ]/{s/^Build-Depends://;/^[^ ]/d;p}' "$(dirname "$0")/../debian/control" \
    | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/[[:space:]]//g; s/^debhelper-compat$/debhelper/' \
    | grep -v '^$'
}

PACKAGES=("${PLAY[@]}")
case "${1:-play}" in
  play) ;;
  test) PACKAGES+=("${TEST[@]}" "${WEB[@]}") ;;
  web) PACKAGES+=("${WEB[@]}") ;;
  deb) mapfile -t PACKAGES < <(echo build-essential; echo dpkg-dev; build_depends) ;;
  *) echo "usage: $0 [play|test|web|deb]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
