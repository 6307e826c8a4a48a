#!/usr/bin/env bash
# Checks that the README, CONTRIBUTING.md and the pages under docs/ are true to the code: every
# example command in them runs as shown, the output they show is what the command prints, and
# every link leads to a file that exists; each page has one title (#).
#
# Every fenced block says what it holds: ```sh is commands, ```text and ```json are shown text.
#   - A command of the build (build/...) runs from a scratch folder where build/ is the build
#     folder, resources/ the source tree's levels, and /tmp/ is the scratch folder itself; one
#     that would open a window runs for a few frames on a virtual display.
#   - A make command must name targets and variables the Makefile has (running them is what
#     `make test` does).
#   - A block of shown text right after a line <!-- the output of: COMMAND --> must be what
#     COMMAND prints, run as above; "..." in the shown text stands for any text, and times in
#     seconds ("0.20 s)") may differ.
# usage: tests/docs/check_docs.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kirno-docs.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}

cd "$source"
pages=(README.md CONTRIBUTING.md docs/*.md)
targets=$(sed -n 's/^\([a-zA-Z0-9_. -]*\):\([^=]\|$\).*/\1/p' Makefile | tr ' ' '\n' | sort -u)

# A scratch folder as the commands expect to find it.
fresh_work() {
    rm -rf "$work/run"
    mkdir -p "$work/run/docs/screenshots"
    ln -s "$build" "$work/run/build"
    ln -s "$source/resources" "$work/run/resources"
}

# Runs one command line of the build in the scratch folder; prints its standard output.
run_build_command() {
    local line=$1
    line=${line//\/tmp\//$work/run/}
    local leaks=${ASAN_OPTIONS:-}
    # A window stays open until closed: give it a virtual display and a few frames. The X11,
    # D-Bus and OpenGL libraries SDL loads for a window keep some allocations until the process
    # ends, so a sanitised build's leak check is left to the windowless runs.
    if [[ $line == *build/desktop/kirno* && $line != *--screenshot* && $line != *--help* ]]; then
        line=${line#xvfb-run -a }
        line="xvfb-run -a $line --frames 3"
        leaks+=:detect_leaks=0
    fi
    (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="$leaks" bash -c "$line" 2>"$work/stderr")
}

check_command() {
    local where=$1 line=$2
    if [[ $line == *'$('* || $line == *'`'* ]]; then
        fail "$where: an example runs nothing inside it: $line"
        return
    fi
    local -a words
    # The shell's own splitting, quotes and all (KIRNO_ARGS="--level 3" is one word).
    eval "words=($line)"
    case ${words[0]} in
        make)
            for w in "${words[@]:1}"; do
                if [[ $w == *=* ]]; then
                    grep -qw -- "${w%%=*}" Makefile || fail "$where: the Makefile has no ${w%%=*}: $line"
                elif ! grep -qx -- "$w" <<<"$targets"; then
                    fail "$where: the Makefile has no target $w: $line"
                fi
            done
            ;;
        build/* | xvfb-run)
            fresh_work
            if ! run_build_command "$line" >/dev/null; then
                fail "$where: fails: $line"$'\n'"$(cat "$work/stderr")"
            fi
            ;;
        sudo)
            # Installing the package is the player's step; the file it names is the one
            # `make deb` builds.
            local version arch
            version=$(sed -n '1s/^kirno (\([^)]*\)).*/\1/p' debian/changelog)
            arch=$(dpkg --print-architecture)
            [[ $line == "sudo apt install ./build-deb/kirno_${version}_${arch}.deb" ]] ||
                fail "$where: make deb builds build-deb/kirno_${version}_${arch}.deb: $line"
            ;;
        *)
            fail "$where: no way to check this command: $line"
            ;;
    esac
}

# Shown text must be what the command prints.
check_output() {
    local where=$1 command=$2 shown=$3
    fresh_work
    local printed
    printed=$(run_build_command "$command")
    local seconds='s/[0-9][0-9.]* s)/N s)/g'
    printed=$(sed "$seconds" <<<"$printed")
    shown=$(sed "$seconds" <<<"$shown")
    local -a want got
    mapfile -t want <<<"$shown"
    mapfile -t got <<<"$printed"
    if [ ${#want[@]} -ne ${#got[@]} ]; then
        fail "$where: $command prints"$'\n'"$printed"$'\n'"not"$'\n'"$shown"
        return
    fi
    local i pattern
    for i in "${!want[@]}"; do
        pattern=$(printf '%q' "${want[$i]}")
        pattern=${pattern//.../*}
        # shellcheck disable=SC2053
        if ! eval "[[ \${got[\$i]} == $pattern ]]"; then
            fail "$where: $command prints"$'\n'"${got[$i]}"$'\n'"not"$'\n'"${want[$i]}"
        fi
    done
}

for page in "${pages[@]}"; do
    n=0
    titles=0
    in_block=
    output_of=
    for_output=
    while IFS= read -r text || [ -n "$text" ]; do
        n=$((n + 1))
        if [ -z "$in_block" ]; then
            if [[ $text == '# '* ]]; then
                titles=$((titles + 1))
                [ $titles -eq 1 ] || fail "$page:$n: a second title; a section is ## or deeper"
            fi
            if [[ $text =~ ^'<!-- the output of: '(.*)' -->'$ ]]; then
                output_of=${BASH_REMATCH[1]}
                continue
            fi
            if [[ $text == '```'* ]]; then
                in_block=${text#'```'}
                [ -n "$in_block" ] || in_block=untagged
                start=$n
                block=
                for_output=$output_of
                case $in_block in
                    sh | text | json) ;;
                    *) fail "$page:$n: a fenced block says what it holds (sh, text or json)" ;;
                esac
            fi
            [ -z "$text" ] || output_of=
            continue
        fi
        if [[ $text == '```' ]]; then
            if [ -n "$for_output" ]; then
                check_output "$page:$start" "$for_output" "${block%$'\n'}"
            fi
            in_block=
            for_output=
            continue
        fi
        block+="$text"$'\n'
        if [ "$in_block" = sh ]; then
            line=${text%%#*}
            line=${line%"${line##*[! ]}"}
            [ -z "$line" ] || check_command "$page:$n" "$line"
        fi
    done <"$page"
    [ -z "$in_block" ] || fail "$page:$start: the fenced block is not closed"

    # Links to files of the repository lead to files that exist.
    dir=$(dirname "$page")
    while IFS= read -r target; do
        target=${target%%#*}
        [ -z "$target" ] || [ -e "$dir/$target" ] || fail "$page: the link $target leads nowhere"
    done < <(grep -o '](\([^)]*\))' "$page" | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*:')
done

if [ "$failures" -gt 0 ]; then
    echo "docs: $failures problems" >&2
    exit 1
fi
echo "docs: every example command runs as shown"
