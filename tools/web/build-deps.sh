#!/usr/bin/env bash
# Builds the C libraries the browser build links, with emscripten, from Debian's source
# packages (emscripten's own ports download from the internet, which this build cannot).
#   tools/web/build-deps.sh OUT      -> OUT/prefix/{include,lib}, OUT/prefix/.done when whole
# apt fetches the sources through a source list of our own under OUT/apt, so the system's
# lists are left as they are. Images and Ogg music use the decoders that ship inside the
# SDL2_image (stb_image, miniz) and SDL2_mixer (stb_vorbis) sources.
set -euo pipefail

OUT=$(realpath -m "${1:?usage: build-deps.sh OUT}")
PREFIX=$OUT/prefix
[ -f "$PREFIX/.done" ] && exit 0
JOBS=${JOBS:-4}
APT=$OUT/apt
SRC=$OUT/src
mkdir -p "$APT/state/lists/partial" "$APT/cache/archives/partial" "$APT/parts" "$SRC" \
  "$PREFIX/include/SDL2" "$PREFIX/lib"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$APT/sources.list"
APTOPT=(-o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts="$APT/parts"
  -o Dir::State="$APT/state" -o Dir::Cache="$APT/cache" -o Debug::NoLocking=1)

PKGS=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)
need_fetch=0
for p in "${PKGS[@]}"; do ls -d "$SRC/$p"-*/ >/dev/null 2>&1 || need_fetch=1; done
if [ $need_fetch = 1 ]; then
  echo "web deps: fetching source packages"
  apt-get -q "${APTOPT[@]}" update >/dev/null
  (cd "$SRC" && for p in "${PKGS[@]}"; do
     ls -d "$p"-*/ >/dev/null 2>&1 || apt-get -q "${APTOPT[@]}" source "$p" >/dev/null 2>&1 ||
       { echo "web deps: could not fetch the source of $p" >&2; exit 1; }
   done)
fi
srcdir() { ls -d "$SRC/$1"-*/ | head -1 | sed 's:/$::'; }

CFLAGS_WEB="-O2"
OBJ=$OUT/obj
mkdir -p "$OBJ"
# compile LIB SRCDIR FLAGS... -- FILES...: each file to an object, then one archive.
compile() {
  local lib=$1 dir=$2; shift 2
  local flags=() files=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  files=("$@")
  mkdir -p "$OBJ/$lib"
  printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'f={}; emcc '"$CFLAGS_WEB"' "$@" -c "'"$dir"'/$f" -o "'"$OBJ/$lib"'/$(echo $f | tr / _).o"' \
    sh "${flags[@]}"
  rm -f "$PREFIX/lib/lib$lib.a"
  emar rcs "$PREFIX/lib/lib$lib.a" "$OBJ/$lib"/*.o
}

# --- SDL2 -------------------------------------------------------------------------------
if [ ! -f "$PREFIX/lib/libSDL2.a" ]; then
  echo "web deps: SDL2"
  d=$(srcdir libsdl2)
  emcmake cmake -S "$d" -B "$OUT/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$OUT/sdl2.log" 2>&1
  cmake --build "$OUT/sdl2-build" -j "$JOBS" >>"$OUT/sdl2.log" 2>&1
  cmake --install "$OUT/sdl2-build" >>"$OUT/sdl2.log" 2>&1
  [ -f "$PREFIX/lib/libSDL2.a" ] || { echo "SDL2 build failed: $OUT/sdl2.log" >&2; exit 1; }
fi
SDLINC=(-I"$PREFIX/include/SDL2" -I"$PREFIX/include")

# --- freetype (no harfbuzz, png, zlib, bzip2 or brotli) --------------------------------
if [ ! -f "$PREFIX/lib/libfreetype.a" ]; then
  echo "web deps: freetype"
  d=$(srcdir freetype)
  emcmake cmake -S "$d" -B "$OUT/ft-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON >"$OUT/ft.log" 2>&1
  cmake --build "$OUT/ft-build" -j "$JOBS" >>"$OUT/ft.log" 2>&1
  cmake --install "$OUT/ft-build" >>"$OUT/ft.log" 2>&1
  [ -f "$PREFIX/lib/libfreetype.a" ] || { echo "freetype build failed: $OUT/ft.log" >&2; exit 1; }
fi

# --- SDL2_ttf ---------------------------------------------------------------------------
if [ ! -f "$PREFIX/lib/libSDL2_ttf.a" ]; then
  echo "web deps: SDL2_ttf"
  d=$(srcdir libsdl2-ttf)
  compile SDL2_ttf "$d" "${SDLINC[@]}" -I"$PREFIX/include/freetype2" -- SDL_ttf.c
  cp "$d/SDL_ttf.h" "$PREFIX/include/SDL2/"
fi

# --- SDL2_image: PNG and BMP through stb_image; PNG saving through miniz ---------------
if [ ! -f "$PREFIX/lib/libSDL2_image.a" ]; then
  echo "web deps: SDL2_image"
  d=$(srcdir libsdl2-image)
  files=$(cd "$d" && ls IMG*.c | grep -v IMG_WIC.c)
  compile SDL2_image "$d" "${SDLINC[@]}" -DLOAD_PNG -DLOAD_BMP -DUSE_STBIMAGE \
    -DSDL_IMAGE_SAVE_PNG=1 -- $files
  cp "$d/SDL_image.h" "$PREFIX/include/SDL2/"
fi

# --- SDL2_mixer: WAV, and Ogg Vorbis through stb_vorbis --------------------------------
if [ ! -f "$PREFIX/lib/libSDL2_mixer.a" ]; then
  echo "web deps: SDL2_mixer"
  d=$(srcdir libsdl2-mixer)
  files=$(cd "$d" && ls src/*.c src/codecs/*.c)
  compile SDL2_mixer "$d" "${SDLINC[@]}" -I"$d/include" -I"$d/src" -I"$d/src/codecs" \
    -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -- $files
  cp "$d/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
fi

# --- sqlite3: the amalgamation is generated natively (tclsh), then compiled ------------
if [ ! -f "$PREFIX/lib/libsqlite3.a" ]; then
  echo "web deps: sqlite3"
  d=$(srcdir sqlite3)
  mkdir -p "$OUT/sqlite-gen"
  (cd "$OUT/sqlite-gen" && [ -f sqlite3.c ] ||
     { "$d/configure" >configure.log 2>&1 && make -j "$JOBS" sqlite3.c >make.log 2>&1; }) ||
    { echo "sqlite3 amalgamation failed: $OUT/sqlite-gen" >&2; exit 1; }
  # No WAL: the browser's file system has no shared memory; the rollback journal keeps
  # each commit whole.
  compile sqlite3 "$OUT/sqlite-gen" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -- sqlite3.c
  cp "$OUT/sqlite-gen/sqlite3.h" "$PREFIX/include/"
fi

touch "$PREFIX/.done"
echo "web deps: done in $PREFIX"
