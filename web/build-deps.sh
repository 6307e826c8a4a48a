#!/usr/bin/env bash
# Builds SDL2 and SDL2_mixer for WebAssembly from Debian's own source packages into a prefix
# under the web build folder, once: a later run with the same source versions does nothing.
# Debian's sources come through a private apt configuration inside that folder, so the
# machine's apt sources stay as they are.
#   web/build-deps.sh BUILD_DIR [JOBS]
set -euo pipefail

build=$(realpath -m "${1:?usage: web/build-deps.sh BUILD_DIR [JOBS]}")
jobs=${2:-4}
deps=$build/deps
prefix=$deps/prefix
apt_dir=$deps/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
    "$deps/src"

# Source entries for every Debian archive the machine installs from (deb822 and one-line
# files alike).
{
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian/' "$f" | sed 's/^Types: *deb *$/Types: deb-src/'
    done
} >"$apt_dir/sources.list.d/debian-src.sources"
{
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
} | awk '/^deb / && /debian/ { sub(/^deb /, "deb-src "); print }' >"$apt_dir/sources.list"

apt_opts=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
)

# The source versions the lists name; the lists are fetched only when they are missing.
source_version() {
    apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}
if [ -z "$(source_version libsdl2)" ]; then
    echo "Fetching Debian's source package lists into $apt_dir"
    apt-get "${apt_opts[@]}" update -qq
fi
sdl_version=$(source_version libsdl2)
mixer_version=$(source_version libsdl2-mixer)
if [ -z "$sdl_version" ] || [ -z "$mixer_version" ]; then
    echo "error: Debian's source packages libsdl2 and libsdl2-mixer are not in the lists" >&2
    exit 1
fi
# Built small: the game needs neither game controllers, haptics, sensors nor power state, and
# plays only MP3 sounds (through SDL2_mixer's own dr_mp3).
sdl_options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF)
mixer_options=(-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF)
stamp="libsdl2 $sdl_version, libsdl2-mixer $mixer_version, ${sdl_options[*]} ${mixer_options[*]}"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$stamp" ]; then
    exit 0
fi

echo "Building libsdl2 $sdl_version and libsdl2-mixer $mixer_version for WebAssembly in $deps" \
    "(SDL2's configure takes a few minutes)"
rm -rf "$deps/src" "$deps/sdl2-build" "$deps/mixer-build" "$prefix"
mkdir -p "$deps/src"
# As root apt cannot hand the download to its unprivileged user in this folder, and says so.
(cd "$deps/src" && apt-get "${apt_opts[@]}" -o APT::Sandbox::User=root source -qq "libsdl2=$sdl_version" \
    "libsdl2-mixer=$mixer_version" >/dev/null)
sdl_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)
mixer_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libsdl2-mixer-*' | head -n 1)

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$sdl_src" -B "$deps/sdl2-build" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${sdl_options[@]}" >"$deps/sdl2-configure.log" 2>&1 ||
    { tail -n 40 "$deps/sdl2-configure.log" >&2; exit 1; }
cmake --build "$deps/sdl2-build" -j "$jobs" >"$deps/sdl2-build.log" 2>&1 ||
    { tail -n 40 "$deps/sdl2-build.log" >&2; exit 1; }
cmake --install "$deps/sdl2-build" >/dev/null

emcmake cmake -S "$mixer_src" -B "$deps/mixer-build" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "${mixer_options[@]}" >"$deps/mixer-configure.log" 2>&1 ||
    { tail -n 40 "$deps/mixer-configure.log" >&2; exit 1; }
cmake --build "$deps/mixer-build" -j "$jobs" >"$deps/mixer-build.log" 2>&1 ||
    { tail -n 40 "$deps/mixer-build.log" >&2; exit 1; }
cmake --install "$deps/mixer-build" >/dev/null
echo "$stamp" >"$prefix/.built"
