#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage from a copy of the tracked files as they are
# in the working tree, in OUT (default build-deb), and checks it with lintian. The package's
# build folder (OUT/obj) is kept, so a second run only rebuilds what changed.
# usage: scripts/make-deb.sh [OUT] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
jobs=${2:-$(nproc)}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# A fresh copy each time, so files deleted from the tree do not linger; the copies keep their
# times, so the kept build folder sees only real changes.
rm -rf "$out/src" "$out"/kirno[-_]*
mkdir "$out/src"
# Tracked files deleted from the tree but not yet from git are skipped with a warning.
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C "$out/src"

(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$jobs nocheck" dpkg-buildpackage -b -nc -us -uc)
deb=$(ls "$out"/kirno_*.deb)
lintian --fail-on error,warning "$deb"
echo "built $deb"
