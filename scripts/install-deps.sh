#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format
    libgtest-dev libbenchmark-dev
    libstb-dev libcairo2-dev libmp3lame-dev rapidjson-dev fonts-dejavu-core
    libsdl2-dev libsdl2-mixer-dev
    # The asset generator draws the Chinese pictures' words with WenQuanYi Micro Hei through
    # FreeType (at build time only).
    fonts-wqy-microhei libfreetype-dev
    # Asked directly whether a window manager runs, for fullscreen without one.
    libx11-dev
    # The tests play the real program on a virtual display with synthetic clicks; `make play`
    # offers the same display when there is no other.
    xvfb xauth xdotool
    # `make test` also runs the suite, the fuzz harnesses and the soak run built with Clang's
    # sanitizers; libclang-rt-14-dev holds the sanitizer and libFuzzer runtimes, llvm-14 the
    # symbolizer that puts file and line into their reports.
    clang-14 libclang-rt-14-dev llvm-14
    # The window's icon is read back with xprop; the install is checked with appstreamcli and
    # `make deb` builds and checks the Debian package with the system's own tools.
    x11-utils appstream lintian dpkg-dev debhelper fakeroot man-db
    # The Android project's resources are packaged with aapt against the framework's resources.
    aapt android-framework-res
)
# `make bench` also counts instructions under callgrind and takes the desktop program's peak
# memory with time(1).
if [ "${1:-}" = "--bench" ] || [ "${1:-}" = "--all" ]; then
    packages+=(valgrind time)
fi
# The browser build (`make web`, and the browser tests of `make test`): emscripten, Debian's
# source tools for SDL2's source package, Chromium, and npm where node came without it.
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--all" ]; then
    packages+=(emscripten dpkg-dev xz-utils chromium optipng)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
