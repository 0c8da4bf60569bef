#!/usr/bin/env bash
# `make web`: the browser build in OUT (build-web/ by default). Each step is cached:
#   OUT/deps/    the C libraries, built once with emscripten (tools/web/build-deps.sh)
#   OUT/native/  the native content generators and the content they draw
#   OUT/stage/   the content made light for the web, and the font subsets
#   OUT/cmake/   the game compiled with emscripten
#   OUT/index.html, fishmerge.js, fishmerge.wasm, fishmerge.data: the page to serve, with
#   manifest.webmanifest, icons/, the service worker sw.js and content/docs/; beside each
#   text or binary file its .gz (and .br) copy for tools/web/serve.py or a web host
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
OUT=$(realpath -m "${1:-build-web}")
JOBS=${JOBS:-4}
export JOBS
# emscripten's JavaScript tools need Debian's node modules whichever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

for tool in emcc emcmake oggenc pngquant; do
  command -v $tool >/dev/null || { echo "make web: $tool is missing (tools/install-deps.sh web)" >&2; exit 1; }
done

bash tools/web/build-deps.sh "$OUT/deps"

echo "web: content (native generators)"
if [ ! -f "$OUT/native/build.ninja" ]; then
  cmake -S . -B "$OUT/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFM_TESTS=OFF >/dev/null
fi
cmake --build "$OUT/native" -j "$JOBS" --target fm_content >/dev/null

# The stage is made again when the content or a text source changed since.
stamp=$OUT/stage/.stamp
if [ ! -f "$stamp" ] || [ -n "$(find "$OUT/native/content" src app content tools/web/prepare_content.py \
      -newer "$stamp" -type f -print -quit)" ]; then
  echo "web: staging content and font subsets"
  /usr/bin/python3 tools/web/prepare_content.py "$OUT/native/content" src app content \
    --out "$OUT/stage" --site "$OUT"
fi

echo "web: compiling the game"
emcmake cmake -S . -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFM_TESTS=OFF \
  -DFM_WEB_PREFIX="$OUT/deps/prefix" -DFM_WEB_STAGE="$OUT/stage" >/dev/null
cmake --build "$OUT/cmake" -j "$JOBS" --target fishmerge

cp "$OUT/cmake/bin/fishmerge.js" "$OUT/cmake/bin/fishmerge.wasm" "$OUT/cmake/bin/fishmerge.data" \
  tools/web/index.html tools/web/manifest.webmanifest "$OUT/"

# The installed app's icons: the desktop's application icon at the manifest's sizes.
cmake --build "$OUT/native" -j "$JOBS" --target fm_icons >/dev/null
mkdir -p "$OUT/icons"
for size in 192 512; do
  cp "$OUT/native/dist/icons/hicolor/${size}x${size}/apps/fishmerge.png" "$OUT/icons/icon-$size.png"
done

# The service worker keeps these for offline play; its build id changes with any of them,
# which is what makes a browser install the new build.
(cd "$OUT" && ls index.html manifest.webmanifest fishmerge.js fishmerge.wasm fishmerge.data \
   icons/icon-192.png icons/icon-512.png && find content/docs -type f ! -name '*.gz' ! -name '*.br' \
   2>/dev/null | sort) >"$OUT/.offline-files"
build=$(cd "$OUT" && sha256sum $(cat .offline-files) | sha256sum | cut -c1-16)
list=$(sed "s/.*/'&'/" "$OUT/.offline-files" | paste -sd, -)
sed -e "s/^const BUILD = .*/const BUILD = '$build';/" \
    -e "s|^const FILES = .*|const FILES = ['./', $list];|" tools/web/sw.js >"$OUT/sw.js"
grep -q "^const BUILD = '$build';" "$OUT/sw.js" || { echo "make web: sw.js not stamped" >&2; exit 1; }

echo "web: precompressing"
(cd "$OUT" && bash "$ROOT/tools/web/precompress.sh" index.html manifest.webmanifest sw.js \
   fishmerge.js fishmerge.wasm fishmerge.data $(find content/docs -type f -name '*.html' 2>/dev/null))
raw=0 packed=0
for f in index.html sw.js manifest.webmanifest fishmerge.js fishmerge.wasm fishmerge.data; do
  raw=$((raw + $(stat -c %s "$OUT/$f")))
  c=$OUT/$f.gz
  [ -f "$OUT/$f.br" ] && c=$OUT/$f.br
  packed=$((packed + $(stat -c %s "$c")))
done
echo "web: $OUT/index.html ready; $((packed / 1024)) KiB to transfer precompressed ($((raw / 1024)) KiB as is)"
echo "web: serve it with: make serve-web (python3 tools/web/serve.py $OUT)"
