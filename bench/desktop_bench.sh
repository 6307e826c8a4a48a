#!/usr/bin/env bash
# The desktop and tool benchmarks, each figure printed against its goal with PASS or FAIL; the
# script exits with status 1 when any goal fails.
#   bench/desktop_bench.sh BUILD_DIR
#
# - The busiest real frames (level 24 in play, with its mirrored sprites, and its win dialog)
#   drawn through the engine against a bare SDL2 program (bench/bare_frame.cpp) that draws the
#   same pictures, places, sizes and flips from a description of the frame, on SDL's software
#   and OpenGL renderers in a window on a virtual display: instructions a frame (callgrind,
#   steady) and wall time a frame (noisy: paired, an engine run then a bare run, five pairs,
#   the median of the pairs' ratios). The two pictures are compared first.
# - The real `kirno`: CPU on the still title screen, the time from exec to its first frame on
#   the screen (the median of five starts, with a sound device and without one, beside the
#   same for a bare SDL2 program drawing the same first frame), its peak memory playing level
#   24.
# - Pictures decoded during play, counted by the renderer.
# - `kirno-sim` frames a second on level 24 and the cost of --trace; `kirno-solve --all`
#   with two jobs against one.
# Noisy on a shared machine: the wall-time ratios, the start-up times, the trace cost and the
# solver's speed-up (each the median of paired runs). Steady: the instruction counts, the CPU
# share, the memory and the decode count.
set -euo pipefail

build=${1:?usage: bench/desktop_bench.sh BUILD_DIR}
build=$(cd "$build" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)

# Everything with a window runs on a virtual display of its own. By default the X server starts
# over each time its last client leaves, and a program started right after another waits some
# tens of milliseconds for that before its first connection is answered: the server is kept
# as a desktop's is, so that each start is timed without the reset the one before it caused.
if [ -z "${KIRNO_BENCH_DISPLAY:-}" ]; then
    exec env KIRNO_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi

bench="$build/bench/kirno_desktop_bench"
bare="$build/bench/kirno_bare_frame"
kirno="$build/desktop/kirno"
sim="$build/tools/sim/kirno-sim"
solve="$build/tools/solve/kirno-solve"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_RENDER_VSYNC=0        # frames as fast as they can be drawn, on both sides
export SDL_AUDIODRIVER=dummy     # a sound device that always opens, unless said otherwise
export LP_NUM_THREADS=0          # Mesa draws in the calling thread, where callgrind counts
export SDL_FRAMEBUFFER_ACCELERATION=0  # the software renderer shows its picture without GL
export XDG_RUNTIME_DIR="$out"
store="$out/save.txt"
plan24=$(awk '$1 == 24 { $1 = ""; print }' "$src/tests/levels/plans.txt")

failures=0
# verdict NAME VALUE GOAL-TEXT CONDITION(awk, on v)
verdict() {
    local name=$1 value=$2 goal=$3 cond=$4
    if awk -v v="$value" "BEGIN { exit !($cond) }"; then
        printf '  %-66s %10s   goal %-9s PASS\n' "$name" "$value" "$goal"
    else
        printf '  %-66s %10s   goal %-9s FAIL\n' "$name" "$value" "$goal"
        failures=$((failures + 1))
    fi
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
instructions() {
    local file=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$file" --collect-atstart=no \
        --toggle-collect=kirno_bench_frames --smc-check=all-non-file "$@" \
        >/dev/null 2>"$file.log" || { cat "$file.log" >&2; exit 1; }
    awk '/^summary:/ { print $2; exit }' "$file"
}

echo "busiest frames of level 24: the engine against a bare SDL2 loop, 1280x720"
frames=${CALLGRIND_FRAMES:-10}
for driver in software opengl; do
    export SDL_RENDER_DRIVER=$driver
    "$bench" --describe "$out"
    for scene in play win; do
        what="$driver, $scene"
        [ "$scene" = play ] && what="$what ($(grep -c '^picture' "$out/$scene.txt") pictures)"
        [ "$scene" = win ] && what="$what ($(grep -c '^picture' "$out/$scene.txt") pictures, dimmer)"
        "$bare" --resources "$build/resources" --frame "$out/$scene.txt" --frames 1 \
            --picture "$out/$scene-bare.png" >/dev/null
        verdict "$what: pixels unlike the engine's" \
            "$("$bench" --compare "$out/$scene.png" "$out/$scene-bare.png")" "< 0.01" "v < 0.01"
        e=$(instructions "$out/cg-engine" "$bench" --scene "$scene" --frames "$frames")
        b=$(instructions "$out/cg-bare" "$bare" --resources "$build/resources" \
            --frame "$out/$scene.txt" --frames "$frames")
        verdict "$what: instructions, engine / bare" \
            "$(awk -v e="$e" -v b="$b" 'BEGIN { printf "%.3f", e / b }')" "<= 1.1" "v <= 1.1"
        echo "    ($(awk -v e="$e" -v b="$b" -v n="$frames" \
            'BEGIN { printf "%.2f M against %.2f M a frame", e / n / 1e6, b / n / 1e6 }'))"
        for pair in 1 2 3 4 5; do
            e=$("$bench" --scene "$scene" --frames 60 | awk '{ print $2 }')
            b=$("$bare" --resources "$build/resources" --frame "$out/$scene.txt" --frames 60 |
                awk '{ print $2 }')
            awk -v e="$e" -v b="$b" 'BEGIN { print e / b }'
        done | median >"$out/ratio"
        verdict "$what: wall time, engine / bare (noisy)" \
            "$(awk '{ printf "%.3f", $1 }' "$out/ratio")" "<= 1.1" "v <= 1.1"
    done
done
unset SDL_RENDER_DRIVER

echo "the real kirno on a virtual display"
for driver in software opengl; do
    SDL_RENDER_DRIVER=$driver "$kirno" --store "$store" >/dev/null 2>&1 &
    pid=$!
    sleep 1.5  # started, title on the screen
    read -r u0 s0 < <(awk '{ print $14, $15 }' "/proc/$pid/stat")
    sleep 3
    read -r u1 s1 < <(awk '{ print $14, $15 }' "/proc/$pid/stat")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    verdict "still title screen, $driver: share of a core" \
        "$(awk -v t=$((u1 + s1 - u0 - s0)) -v hz="$(getconf CLK_TCK)" \
            'BEGIN { printf "%.1f%%", 100 * t / hz / 3 }')" "< 5%" "v + 0 < 5"
done

# Milliseconds from exec to the line the program logs when its first frame is on the screen.
# Mesa draws with its own threads here, as on a player's machine: keeping its drawing in the
# calling thread is for counting instructions, and would charge the first frame's drawing to
# the start of both programs.
#   first_frame_ms [NAME=VALUE...] PROGRAM [ARGS...]
first_frame_ms() {
    local start line
    start=$(date +%s%N)
    while read -r line; do
        if [[ $line == *"first frame on the screen"* ]]; then
            echo $((($(date +%s%N) - start) / 1000000))
            break
        fi
    done < <(exec env -u LP_NUM_THREADS "$@" 2>&1)
    wait $! 2>/dev/null || true  # the program's last frames, before the next start
}
# Five starts of each, taken in turn so that a change in the machine's load falls on all of
# them: with a sound device, without one (no sound card here: the device fails), and the bare
# program opening the same window and renderer and drawing the same first frame, which is the
# least this machine's SDL, X server and graphics driver take.
for run in 1 2 3 4 5; do
    echo "with $(first_frame_ms SDL_AUDIODRIVER=dummy AUDIODEV=none "$kirno" --store "$store" \
        --frames 90)"
    echo "without $(first_frame_ms SDL_AUDIODRIVER=alsa AUDIODEV=none "$kirno" --store "$store" \
        --frames 90)"
    echo "bare $(first_frame_ms "$bare" --resources "$build/resources" --frame "$out/title.txt" \
        --start)"
done >"$out/starts"
starts() { awk -v k="$1" '$1 == k { print $2 }' "$out/starts" | median; }
verdict "exec to the first frame on the screen, with a sound device" "$(starts with) ms" \
    "< 150 ms" "v + 0 < 150"
verdict "exec to the first frame on the screen, without a sound device" "$(starts without) ms" \
    "< 250 ms" "v + 0 < 250"
echo "    (a bare SDL2 program opening the same window and renderer and drawing the same first"
echo "    frame: $(starts bare) ms; the five starts of each: $(awk '{ a[$1] = a[$1] " " $2 }
    END { printf "with%s, without%s, bare%s", a["with"], a["without"], a["bare"] }' "$out/starts"))"

# Peak resident memory of the whole program playing level 24, in MB. On the virtual display
# OpenGL is Mesa's software implementation, whose own code and buffers are most of that
# figure; the goal is for the game with SDL's software renderer, which needs no GL at all.
peak_mb() {
    # shellcheck disable=SC2086
    env "$@" /usr/bin/time -f %M "$kirno" --store "$store" --level 24 $plan24 --frames 600 \
        2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f MB", $1 / 1024 }'
}
verdict "peak memory playing level 24, software renderer" \
    "$(peak_mb SDL_RENDER_DRIVER=software)" "< 64 MB" "v + 0 < 64"
echo "    (with OpenGL: $(peak_mb SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1))"

read -r at_start in_play in_all < <("$bench" --decodes)
verdict "pictures decoded during play of level 24" "$in_play" "0" "v == 0"
echo "    ($at_start decoded at the start and while the field was built, $in_all with the win dialog)"

echo "kirno-sim and kirno-solve"
# shellcheck disable=SC2086
run_sim() { "$sim" --level 24 $plan24 "$@"; }
# Wall seconds the command takes (its output dropped).
seconds() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null || true
    t1=$(date +%s%N)
    awk -v d=$((t1 - t0)) 'BEGIN { print d / 1e9 }'
}
for run in 1 2 3; do seconds run_sim --frames 1000000; done | median >"$out/sim"
verdict "kirno-sim, level 24 untraced: frames a second" \
    "$(awk '{ printf "%.2f M", 1 / $1 }' "$out/sim")" ">= 2 M" "v + 0 >= 2"
for pair in 1 2 3 4 5 6 7; do
    plain=$(seconds run_sim --frames 1000)
    traced=$(seconds run_sim --frames 1000 --trace)
    awk -v a="$plain" -v b="$traced" 'BEGIN { print b / a }'
done | median >"$out/trace"
verdict "kirno-sim, level 24, 1000 frames: --trace / untraced (noisy)" \
    "$(awk '{ printf "%.2f", $1 }' "$out/trace")" "<= 3" "v <= 3"

for pair in 1 2 3 4 5; do
    one=$(seconds "$solve" --all --jobs 1)
    two=$(seconds "$solve" --all --jobs 2)
    awk -v a="$one" -v b="$two" 'BEGIN { print a / b }'
done | median >"$out/solve"
verdict "kirno-solve --all: --jobs 1 time / --jobs 2 time (noisy)" \
    "$(awk '{ printf "%.2f", $1 }' "$out/solve")" ">= 1.7" "v >= 1.7"

if [ "$failures" -gt 0 ]; then
    echo "$failures goal(s) failed"
    exit 1
fi
echo "every goal met"
