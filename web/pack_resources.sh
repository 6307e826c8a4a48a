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
for src in "$from"/*; do
    name=$(basename "$src")
    [ -f "$src" ] || continue
    dest=$to/$name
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
for dest in "$to"/*; do
    [ -e "$from/$(basename "$dest")" ] || { rm -f "$dest"; changed=1; }
done
if [ "$changed" = 1 ] || [ ! -f "$stamp" ]; then
    command -v optipng >/dev/null 2>&1 || echo "pack_resources: no optipng, pictures kept as they are"
    touch "$stamp"
fi
