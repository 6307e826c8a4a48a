#!/usr/bin/env bash
# Installs the Debian packages that the named groups need, only those that are missing, and says
# which it installs and why. Each make target names the groups it needs: `make play` only
# "play", so a player's machine gets none of the test, browser, Android or packaging tools.
# usage: scripts/install-deps.sh GROUP...   (play test clang apk deb web bench)
#        scripts/install-deps.sh --list GROUP...   prints the groups' packages, installs nothing
set -euo pipefail

# One line per need: the group, the packages, and why.
needs=(
    "play|build-essential cmake pkg-config|compile and build the game"
    "play|libsdl2-dev libsdl2-mixer-dev|the window, input and sound"
    "play|libx11-dev|asks X11 whether a window manager runs, for fullscreen without one"
    "play|libstb-dev|decodes the pictures"
    "play|rapidjson-dev|reads the level files"
    "play|libcairo2-dev libfreetype-dev|the asset generator draws the pictures"
    "play|fonts-dejavu-core|the font files the pictures' text is drawn with"
    "play|libmp3lame-dev|the asset generator encodes the sounds"
    "test|clang-format|make format and format-check"
    "test|libgtest-dev libbenchmark-dev|the tests and the benchmarks"
    "test|xvfb xauth xdotool|tests play the real program on a virtual display with synthetic clicks"
    "test|x11-utils|tests read the window's icon back with xprop"
    "clang|clang-14 libclang-rt-14-dev|the suite, fuzz harnesses and soak run under Clang's sanitizers and libFuzzer"
    "clang|llvm-14|the symbolizer that puts file and line into the sanitizers' reports"
    # The Android build's own tools belong here too.
    "apk|aapt android-framework-res|packages the Android project's resources against the framework's"
    "deb|dpkg-dev debhelper fakeroot|builds the Debian package"
    "deb|lintian|checks the Debian package"
    "deb|appstream desktop-file-utils|validate the metainfo and the .desktop file"
    "deb|man-db|checks the manual page's formatting"
    "web|emscripten|compiles the game to WebAssembly"
    "web|dpkg-dev xz-utils|fetch and unpack Debian's SDL2 source packages for the browser build"
    "web|chromium|the browser the browser tests and benchmarks run in"
    "web|optipng|squeezes the site's pictures"
    "bench|valgrind|counts instructions under callgrind"
    "bench|time|takes the desktop program's peak memory"
)

list=0
if [ "${1:-}" = "--list" ]; then
    list=1
    shift
fi
[ $# -gt 0 ] || {
    echo "usage: $0 [--list] GROUP... (play test clang apk deb web bench)" >&2
    exit 2
}

wanted=()
reasons=()
for group in "$@"; do
    found=0
    for need in "${needs[@]}"; do
        IFS='|' read -r g pkgs why <<<"$need"
        [ "$g" = "$group" ] || continue
        found=1
        for p in $pkgs; do
            wanted+=("$p")
            reasons+=("$why")
        done
    done
    [ $found -eq 1 ] || {
        echo "$0: no group $group" >&2
        exit 2
    }
done
if [[ " $* " == *" web "* ]] && ! command -v npm >/dev/null 2>&1; then
    # The browser tests' pinned playwright-core comes through npm, which not every node brings.
    wanted+=(npm)
    reasons+=("installs the browser tests' pinned playwright-core")
fi

if [ $list -eq 1 ]; then
    printf '%s\n' "${wanted[@]}" | sort -u
    exit 0
fi

missing=()
declare -A seen=()
for i in "${!wanted[@]}"; do
    p=${wanted[$i]}
    [ -z "${seen[$p]:-}" ] || continue
    seen[$p]=1
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
        echo "install-deps: $p: ${reasons[$i]}"
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt on the machine may hold the lock for a while; wait for it instead of failing.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo[@]}" "${apt[@]}" update -qq
"${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
