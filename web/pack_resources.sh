#!/usr/bin/env bash
# Copies the host build's resources into the folders the browser build loads, recompressing
# the pictures losslessly with optipng on the way (about a fifth smaller to download):
#   TO/first  what the title and the level select read (FIRST_LIST), and every level file:
#             preloaded before the game starts;
#   TO/rest   every other picture and sound, loaded in the background after the first frame;
#   TO/judge  what the editor's judge reads: the level files, and each picture cut after its
#             header (the judge needs the pictures' sizes, never their pixels), no sounds.
#   TO/icons  the page's icons (not the game's: they go in none of the above).
# A language's folder (zh-Hans/...), which the game looks in first for the pictures of its
# language, goes with the default pictures of the same names; the judge reads none of it. Only
# files that changed are copied again; STAMP is touched when anything did, which relinks the
# program with the new data.
#   web/pack_resources.sh FROM TO FIRST_LIST STAMP
set -euo pipefail
from=${1:?usage: pack_resources.sh FROM TO FIRST_LIST STAMP}
to=${2:?}
first_list=${3:?}
stamp=${4:?}
mkdir -p "$to/all" "$to/first" "$to/rest" "$to/judge" "$to/icons"
mapfile -t first < <(grep -v '^#' "$first_list" | grep -v '^$')
changed=0

# Which part a resource goes in: first or rest (a language's picture as its default one).
part_of() {
    local base
    base=$(basename "$1")
    if [[ "$base" == *.json ]] || printf '%s\n' "${first[@]}" | grep -qxF "$base"; then
        echo first
    else
        echo rest
    fi
}

# A PNG up to the header of its first data chunk: stb_image reads a picture's size from that.
picture_header() {
    local offset
    offset=$(grep -obUaP 'IDAT' "$1" | head -n 1 | cut -d: -f1)
    head -c $((offset + 4)) "$1"
}

# Puts `src` at `dest` (made by `make`, a function of the source and the temporary file) when
# the source is newer.
update() {
    local src=$1 dest=$2 make=$3
    if [ ! -f "$dest" ] || [ "$src" -nt "$dest" ]; then
        mkdir -p "$(dirname "$dest")"
        "$make" "$src" "$dest.tmp"
        touch -r "$src" "$dest.tmp"
        mv "$dest.tmp" "$dest"
        changed=1
    fi
}
recompress() {
    cp "$1" "$2"
    if [[ "$1" == *.png ]] && command -v optipng >/dev/null 2>&1; then
        optipng -quiet -o2 -strip all "$2"
    fi
}
copy() { cp "$1" "$2"; }
header() { picture_header "$1" >"$2"; }

for src in "$from"/* "$from"/*/*; do
    [ -f "$src" ] || continue
    name=${src#"$from"/}
    if [[ "$name" == */* ]]; then
        update "$src" "$to/all/$name" recompress
        update "$to/all/$name" "$to/$(part_of "$name")/$name" copy
        continue
    fi
    if [[ "$name" == *icon*.png ]]; then
        update "$src" "$to/icons/$name" recompress
        continue
    fi
    update "$src" "$to/all/$name" recompress
    packed=$to/all/$name
    update "$packed" "$to/$(part_of "$name")/$name" copy
    case "$name" in
        *.png) update "$packed" "$to/judge/$name" header ;;
        *.mp3 | *.wav | *.ogg) ;;
        *) update "$packed" "$to/judge/$name" copy ;;
    esac
done
for name in "${first[@]}"; do
    [ -f "$from/$name" ] || { echo "pack_resources: $name, listed in $first_list, is missing" >&2; exit 1; }
done
# Files that have gone, or moved to the other part.
for dest in "$to"/{all,first,rest,judge,icons}/* "$to"/{all,first,rest}/*/*; do
    [ -f "$dest" ] || continue
    rel=${dest#"$to"/}
    part=${rel%%/*}
    name=${rel#*/}
    keep=0
    if [ -e "$from/$name" ] && { [[ "$name" != *icon*.png ]] || [ "$part" = icons ]; }; then
        keep=1
        if { [ "$part" = first ] || [ "$part" = rest ]; } && [ "$(part_of "$name")" != "$part" ]; then
            keep=0
        fi
    fi
    [ $keep = 1 ] || { rm -f "$dest"; changed=1; }
done
if [ "$changed" = 1 ] || [ ! -f "$stamp" ]; then
    command -v optipng >/dev/null 2>&1 || echo "pack_resources: no optipng, pictures kept as they are"
    touch "$stamp"
fi
