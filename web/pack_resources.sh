#!/usr/bin/env bash
# Copies the host build's resources into the folder the browser build preloads, recompressing
# the pictures losslessly with optipng on the way (about a fifth smaller to download). Only
# files that changed are copied again; STAMP is touched when anything did, which relinks the
# program with the new data.
#   web/pack_resources.sh FROM TO STAMP
set -euo pipefail
from=${1:?usage: pack_resources.sh FROM TO STAMP}
to=${2:?}
stamp=${3:?}
mkdir -p "$to"
changed=0
# The files of the folder and of its language folders (zh-Hans/...), which the game looks in
# first for the pictures of its language.
for src in "$from"/* "$from"/*/*; do
    [ -f "$src" ] || continue
    name=${src#"$from"/}
    dest=$to/$name
    mkdir -p "$(dirname "$dest")"
    if [ ! -f "$dest" ] || [ "$src" -nt "$dest" ]; then
        cp -p "$src" "$dest.tmp"
        if [[ "$name" == *.png ]] && command -v optipng >/dev/null 2>&1; then
            optipng -quiet -o2 -strip all "$dest.tmp"
            touch -r "$src" "$dest.tmp"
        fi
        mv "$dest.tmp" "$dest"
        changed=1
    fi
done
for dest in "$to"/* "$to"/*/*; do
    [ -f "$dest" ] || continue
    [ -e "$from/${dest#"$to"/}" ] || { rm -f "$dest"; changed=1; }
done
if [ "$changed" = 1 ] || [ ! -f "$stamp" ]; then
    command -v optipng >/dev/null 2>&1 || echo "pack_resources: no optipng, pictures kept as they are"
    touch "$stamp"
fi
