#!/usr/bin/env bash
# Builds the browser version of IceTag with Debian's emscripten, end to end:
#   bash scripts/web-build.sh [--deps-only]   # libraries (once, cached), then the game
# The libraries the game links (SDL2, SDL2_mixer, Bullet, Recast/Detour, SQLite) are compiled
# for WebAssembly from Debian's source packages; emscripten's own port downloads are never used.
# The result is build/web/site: the page, its manifest, icons and service worker, icetag.js,
# icetag.wasm and icetag.data, each text and binary file beside a gzip copy (NAME.gz) for
# hosts that serve precompressed files.
# Settings: ICETAG_WEB_DEPS (library cache, default ~/.cache/icetag/web-deps),
# ICETAG_WEB_BUILD (game build dir, default build/web), ICETAG_WEB_JOBS (default 6).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS="${ICETAG_WEB_DEPS:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/icetag/web-deps}"
BUILD="${ICETAG_WEB_BUILD:-$ROOT/build/web}"
JOBS="${ICETAG_WEB_JOBS:-6}"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"

log() { echo "web-build: $*"; }

# --- packages --------------------------------------------------------------------------
# dpkg-dev unpacks source packages; tcl generates SQLite's single-file source.
PACKAGES=(emscripten node-acorn dpkg-dev tcl cmake ninja-build pkg-config g++ make
  nlohmann-json3-dev libcli11-dev libstb-dev fonts-dejavu-core librsvg2-bin)
SOURCES_FILE=/etc/apt/sources.list.d/icetag-src.sources
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
need_src_entry=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
  ! grep -qs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
  need_src_entry=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_src_entry -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs Debian's source index and these packages: ${missing[*]}" >&2
    echo "Run as root: bash scripts/web-build.sh (once)" >&2
    exit 1
  fi
  if [ $need_src_entry -eq 1 ]; then
    log "adding a deb-src entry ($SOURCES_FILE)"
    cat >"$SOURCES_FILE" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  [ ${#missing[@]} -eq 0 ] || apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# --- emscripten set-up -----------------------------------------------------------------
# Debian's configuration freezes the system cache; the game needs library variants that are
# not prebuilt there (wasm exceptions), so they are built once into a cache of our own.
mkdir -p "$DEPS" "$SRC" "$PREFIX" "$DEPS/build"
EM_CONF="$DEPS/emscripten.conf"
{
  sed -e 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
  echo
  echo "CACHE = '$DEPS/emcache'"
} >"$EM_CONF"
export EM_CONFIG="$EM_CONF"
export EMCC_CORES="$JOBS"
# Debian's emscripten finds acorn among Debian's node modules, whatever node is on PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EMCC_SKIP_SANITY_CHECK=1

# Flags every library and the game share: the same exception model and optimisation.
WEB_CFLAGS="-O2"
WEB_CXXFLAGS="-O2 -fwasm-exceptions -mtail-call"

# --- sources ---------------------------------------------------------------------------
# Downloads Debian's source package $1 (optionally a version $2) into $SRC/$1 once.
fetch_source() {
  local pkg="$1" dir="$SRC/$1"
  [ -f "$dir/.fetched" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir"
  log "fetching Debian source package $pkg"
  (cd "$dir" && apt-get source --download-only -q "$pkg" >/dev/null 2>&1) ||
    { echo "web-build: cannot fetch the source package $pkg" >&2; exit 1; }
  touch "$dir/.fetched"
}
# Unpacks the upstream tarball of source package $1 into $SRC/$1/tree.
unpack_source() {
  local dir="$SRC/$1"
  [ -d "$dir/tree" ] && return 0
  local tarball
  tarball="$(ls "$dir"/*.orig.tar.* | head -n 1)"
  mkdir -p "$dir/tree"
  tar -xf "$tarball" -C "$dir/tree" --strip-components=1
}

# Recast/Detour: bookworm's upstream tarball is missing from the archive, so the newer one
# (same API, a later upstream release) comes from the archive's pool by its checksum.
RECAST_TARBALL=recastnavigation_1.6.0+dfsg.orig.tar.gz
RECAST_SHA256=d2f4a25e6e21d72f0cea4dd45152c790ffb312d7675582126602242102bdfec7
fetch_recast() {
  local dir="$SRC/recastnavigation"
  [ -f "$dir/.fetched" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir"
  log "fetching Debian source package recastnavigation 1.6.0"
  local conf="$DEPS/apt-sid"
  mkdir -p "$conf/lists/partial"
  cat >"$conf/sid.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: sid
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local opts=(-o "Dir::Etc::sourcelist=$conf/sid.sources" -o "Dir::Etc::sourceparts=/nonexistent"
    -o "Dir::State::Lists=$conf/lists")
  apt-get "${opts[@]}" update -q >/dev/null
  # The package's .dsc may be gone from the pool while its tarball is there: the checksum
  # below is what makes the tarball trusted.
  (cd "$dir" && apt-get "${opts[@]}" source --download-only -q "recastnavigation=1.6.0+dfsg-3" \
    >/dev/null 2>&1 || true)
  echo "$RECAST_SHA256  $dir/$RECAST_TARBALL" | sha256sum -c --quiet - ||
    { echo "web-build: recastnavigation tarball missing or corrupt" >&2; exit 1; }
  touch "$dir/.fetched"
}

cmake_lib() {  # name source-dir extra-cmake-args...
  local name="$1" src="$2"
  shift 2
  [ -f "$PREFIX/.built-$name" ] && return 0
  log "building $name"
  local bdir="$DEPS/build/$name"
  rm -rf "$bdir"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_CXXFLAGS" "$@" >"$bdir.log" 2>&1 ||
    { tail -n 30 "$bdir.log"; exit 1; }
  cmake --build "$bdir" -j "$JOBS" >>"$bdir.log" 2>&1 || { tail -n 30 "$bdir.log"; exit 1; }
  cmake --install "$bdir" >>"$bdir.log" 2>&1 || { tail -n 30 "$bdir.log"; exit 1; }
  touch "$PREFIX/.built-$name"
}

# --- libraries -------------------------------------------------------------------------
fetch_source libsdl2 && unpack_source libsdl2
cmake_lib sdl2 "$SRC/libsdl2/tree" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON

fetch_source libsdl2-mixer && unpack_source libsdl2-mixer
# The game plays only the WAV it synthesises itself.
cmake_lib sdl2-mixer "$SRC/libsdl2-mixer/tree" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_INSTALL=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

fetch_source bullet && unpack_source bullet
cmake_lib bullet "$SRC/bullet/tree" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF

fetch_recast && unpack_source recastnavigation
cmake_lib recast "$SRC/recastnavigation/tree" -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

fetch_source sqlite3 && unpack_source sqlite3
if [ ! -f "$PREFIX/.built-sqlite" ]; then
  log "building sqlite"
  sq="$DEPS/build/sqlite"
  rm -rf "$sq" && mkdir -p "$sq"
  # The single-file source is generated on the host, then compiled for the browser.
  (cd "$sq" && "$SRC/sqlite3/tree/configure" --disable-tcl >"$sq.log" 2>&1 &&
    make sqlite3.c >>"$sq.log" 2>&1) || { tail -n 30 "$sq.log"; exit 1; }
  # No threads and no shared-memory journal in the page; the store is one small file.
  emcc $WEB_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -c "$sq/sqlite3.c" -o "$sq/sqlite3.o"
  mkdir -p "$PREFIX/lib" "$PREFIX/include" "$PREFIX/lib/pkgconfig"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$sq/sqlite3.o"
  cp "$sq/sqlite3.h" "$PREFIX/include/"
  touch "$PREFIX/.built-sqlite"
fi

# Header-only libraries: copied, so that no host include directory reaches the compiler.
mkdir -p "$PREFIX/include"
[ -d "$PREFIX/include/nlohmann" ] || cp -r /usr/include/nlohmann "$PREFIX/include/"
[ -d "$PREFIX/include/CLI" ] || cp -r /usr/include/CLI "$PREFIX/include/"
[ -d "$PREFIX/include/stb" ] || cp -r /usr/include/stb "$PREFIX/include/"

[ "${1:-}" = "--deps-only" ] && { log "libraries ready in $PREFIX"; exit 0; }

# --- the game --------------------------------------------------------------------------
log "building the game into $BUILD"
emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DICETAG_WEB_PREFIX="$PREFIX" -DCMAKE_CXX_FLAGS="$WEB_CXXFLAGS" -DCMAKE_C_FLAGS="$WEB_CFLAGS" \
  -DBUILD_TESTING=OFF -DICETAG_BENCH=OFF >"$BUILD.log" 2>&1 || { tail -n 40 "$BUILD.log"; exit 1; }
cmake --build "$BUILD" -j "$JOBS" --target icetag 2>&1 | tail -n 40
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1

SITE="$BUILD/site"
rm -rf "$SITE"
mkdir -p "$SITE/icons"
cp "$BUILD"/icetag.js "$BUILD"/icetag.wasm "$BUILD"/icetag.data "$SITE/"
cp "$ROOT"/web/site/* "$SITE/"

# The icons a phone's launcher asks for, drawn from the game's own icon. The maskable one
# keeps the picture inside the circle a launcher may cut it to, on the icon's own blue.
ICON="$ROOT/packaging/icetag.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$ICON" -o "$SITE/icons/icon-$size.png"
done
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
  echo '<rect width="512" height="512" fill="#2b6cb0"/><g transform="translate(96 96) scale(1.25)">'
  sed -e '1d' -e '$d' "$ICON"
  echo '</g></svg>'
} | rsvg-convert -w 512 -h 512 -o "$SITE/icons/icon-maskable-512.png"

# The build's name is a hash of its files: the service worker keeps each build in a cache of
# that name, so a new build replaces the old one whole. The page reads the sizes for its bar.
VERSION="$(cd "$SITE" && find . -type f ! -name sw.js | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-16)"
size_of() { stat -c %s "$SITE/$1"; }
printf 'window.icetagBuild = { version: "%s", files: { "icetag.js": %s, "icetag.wasm": %s, "icetag.data": %s } };\n' \
  "$VERSION" "$(size_of icetag.js)" "$(size_of icetag.wasm)" "$(size_of icetag.data)" >"$SITE/build.js"
sed -i "s/@BUILD_VERSION@/$VERSION/" "$SITE/sw.js"

# Precompressed copies for the host to serve with Content-Encoding: gzip (docs/web.md).
(cd "$SITE" && for f in *.js *.wasm *.data *.html *.css *.webmanifest; do gzip -9 -n -k -f "$f"; done)
log "build $VERSION"
log "done: $SITE (serve it over HTTP, e.g. python3 -m http.server -d $SITE)"
