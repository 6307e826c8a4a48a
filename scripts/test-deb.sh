#!/usr/bin/env bash
# Installs the Debian package that scripts/make-deb.sh built in OUT (default build-deb) into a
# scratch root and checks it: every part in its place, the metainfo valid, and the installed
# program drawing the title screen with its own resources.
# usage: scripts/test-deb.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
deb=$(ls "$out"/kirno_*.deb)
root=$(mktemp -d "${TMPDIR:-/tmp}/kirno-deb-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
fail() {
    echo "test-deb: $*" >&2
    exit 1
}

dpkg-deb --extract "$deb" "$root"
icons=()
for size in 16 24 32 48 64 128 256 512; do
    icons+=("usr/share/icons/hicolor/${size}x${size}/apps/kirno.png")
done
for part in usr/games/kirno usr/share/applications/kirno.desktop \
    "${icons[@]}" usr/share/icons/hicolor/scalable/apps/kirno.svg \
    usr/share/doc/kirno/copyright usr/share/metainfo/org.kirno.kirno.metainfo.xml usr/share/man/man6/kirno.6.gz \
    usr/share/kirno/resources/bg.png usr/share/kirno/resources/game.mp3 \
    usr/share/kirno/resources/guanka24.json; do
    [ -s "$root/$part" ] || fail "the package has no $part"
done
grep -qx 'Icon=kirno' "$root/usr/share/applications/kirno.desktop" || fail "the .desktop file names no icon"
desktop-file-validate "$root/usr/share/applications/kirno.desktop" ||
    fail "desktop-file-validate rejects the .desktop file"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.kirno.kirno.metainfo.xml" ||
    fail "appstreamcli rejects the metainfo"
man --warnings -l "$root/usr/share/man/man6/kirno.6.gz" 2>&1 >/dev/null | grep . &&
    fail "the manual page has formatting problems"

# The installed program, with no display, draws the title screen from its own resources.
picture="$root/title.png"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
    "$root/usr/games/kirno" --frames 2 --screenshot "$picture" || fail "kirno --screenshot failed"
# A PNG of 1280 by 720: the signature, then the header's width and height.
header=$(od -An -tx1 -N24 "$picture" | tr -d ' \n')
[ "$header" = "89504e470d0a1a0a0000000d4948445200000500000002d0" ] ||
    fail "the screenshot is not a 1280x720 PNG ($header)"
echo "test-deb: $deb installs and runs"
