#!/usr/bin/env bash
# Builds the C libraries of the web version (SDL2, SDL2_mixer with WAV only, Bullet, SQLite, fmt)
# with Debian's emscripten from Debian's own source packages, and installs them with the header-only
# libraries' headers into one prefix. The prefix is a cache outside the clone, keyed by the source
# versions, the compiler, the flags and the recipe number below, so every clone on the machine
# reuses one build:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/orvane/web-libs/<key>
# Prints the prefix on its last line. Sources come through apt from the archive and suites the
# machine's apt sources already use, with a private apt configuration so the system's package
# lists stay as they are.
set -euo pipefail

root="${XDG_CACHE_HOME:-$HOME/.cache}/orvane/web-libs"
jobs="${ORVANE_BUILD_JOBS:-6}"
sources=(libsdl2 libsdl2-mixer bullet sqlite3 fmtlib)
# Every library and the game share these: threads need -pthread on every object file.
cflags="-O2 -pthread"
# Part of the cache key: raise it whenever the build steps below change what they make.
recipe=2

log() { echo "web-libs: $*" >&2; }

# A private apt set-up whose source list is the system's with deb-src in place of deb.
setup_apt() {
  local dir="$root/apt"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
  : >"$dir/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] && sed -nE 's/^deb (.*)/deb-src \1/p' "$f" >>"$dir/sources.list"
  done
  cat >"$dir/apt.conf" <<EOF
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
EOF
  export APT_CONFIG="$dir/apt.conf"
  if [ -z "$(ls "$dir/lists" 2>/dev/null | grep -v partial)" ]; then
    log "reading the source package lists"
    apt-get update -qq >&2
  fi
}

source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

cache_key() {
  local key="emcc $(emcc --version | head -1); flags $cflags; recipe $recipe"
  local s
  for s in "${sources[@]}"; do key+="; $s $(source_version "$s")"; done
  echo "$key" | sha256sum | cut -c1-16
}

fetch() {  # fetch SOURCE: unpacks it under $work and prints the folder
  (cd "$work" && apt-get source -qq "$1" >&2)
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -1
}

cmake_build() {  # cmake_build SRC_DIR [cmake options...]
  local src="$1"
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$src/build-web" -j "$jobs" >&2
  cmake --install "$src/build-web" >&2
}

build_sdl2() {
  cmake_build "$(fetch libsdl2 libsdl2-)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}

build_mixer() {
  cmake_build "$(fetch libsdl2-mixer libsdl2-mixer-)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
}

build_bullet() {
  cmake_build "$(fetch bullet bullet-)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
}

build_fmt() {
  cmake_build "$(fetch fmtlib fmtlib-)" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}

# SQLite's source tree makes its one-file amalgamation with its own generator (needs tclsh).
build_sqlite() {
  local src
  src="$(fetch sqlite3 sqlite3-)"
  (cd "$src" && ./configure -q >&2 && make -s sqlite3.c >&2)
  emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c "$src/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
}

# The header-only libraries are the machine's -dev packages, copied so the build's include path
# holds no native system header.
copy_headers() {
  local d
  for d in glm nlohmann stb CLI fast_float; do cp -r "/usr/include/$d" "$prefix/include/"; done
}

main() {
  mkdir -p "$root"
  # One build at a time per machine: a second clone's build waits for the first and reuses it.
  exec 9>"$root/lock"
  flock 9
  setup_apt
  prefix="$root/$(cache_key)"
  if [ -e "$prefix/.complete" ]; then
    echo "$prefix"
    return
  fi
  log "building the web libraries into $prefix (once per machine; a few minutes)"
  rm -rf "$prefix"
  mkdir -p "$prefix/lib" "$prefix/include"
  work="$(mktemp -d "$root/work.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  export NODE_PATH=/usr/share/nodejs
  build_sdl2
  build_mixer
  build_bullet
  build_fmt
  build_sqlite
  copy_headers
  touch "$prefix/.complete"
  echo "$prefix"
}

main "$@"
