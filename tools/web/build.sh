#!/usr/bin/env bash
# `make web`: the browser build in OUT (build-web/ by default). Each step is cached:
#   OUT/deps/    the C libraries, built once with emscripten (tools/web/build-deps.sh)
#   OUT/native/  the native content generators and the content they draw
#   OUT/stage/   the content made light for the web, and the font subsets
#   OUT/cmake/   the game compiled with emscripten
#   OUT/index.html, fishmerge.js, fishmerge.wasm, fishmerge.data: the page to serve
set -euo pipefail
cd "$(dirname "$0")/../.."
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
  tools/web/index.html "$OUT/"
total=0
for f in index.html fishmerge.js fishmerge.wasm fishmerge.data; do
  total=$((total + $(gzip -9 -c "$OUT/$f" | wc -c)))
done
echo "web: $OUT/index.html ready; $((total / 1024)) KiB to transfer gzipped (serve with: python3 -m http.server -d $OUT)"
