#!/usr/bin/env bash
# The desktop and tool benchmarks, each figure printed against its goal with PASS or FAIL; the
# script exits with status 1 when any goal fails.
#   bench/desktop_bench.sh BUILD_DIR
#
# - The busiest real frames (level 24 in play, with its mirrored sprites, and its win dialog)
#   drawn through the engine against a bare SDL2 program written by hand (bench/bare_frame.cpp:
#   the tiles and doors from the level files, the rest from its own list of pictures), on
#   SDL's software and OpenGL renderers in a window on a virtual display: instructions a frame
#   (callgrind, steady) and wall time a frame (noisy: paired, an engine run then a bare run,
#   five pairs, the median of the pairs' ratios). The two pictures are compared first.
# - The real `kirno`: its CPU share on every still-looking screen (title, level select, the
#   four dialogs, the editor) and in play on level 24 against the bare program showing the
#   frame 60 times a second, the time from exec to its first frame on the screen (the median
#   of five starts, with a sound device and without one, beside the same for the bare program
#   drawing the title screen), its peak memory playing level 24.
# - Pictures decoded during play, counted by the renderer.
# - `kirno-sim` play frames a second on level 24 won again and again, and the cost of --trace
#   a play frame on that long run; `kirno-solve --all` with 15 jobs against one.
# Noisy on a shared machine: the wall-time ratios, the start-up times, the trace cost, the CPU
# shares and the solver's speed-up (each the median of paired runs where paired). Steady: the
# instruction counts, the memory and the decode count.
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

# The bare program, written by hand: the pictures from the build, the levels from the source.
bare_scene() { "$bare" --resources "$build/resources" --levels "$src/resources" --scene "$@"; }

echo "busiest frames of level 24: the engine against a bare SDL2 program written by hand, 1280x720"
frames=${CALLGRIND_FRAMES:-10}
for driver in software opengl; do
    export SDL_RENDER_DRIVER=$driver
    "$bench" --pictures "$out"
    for scene in play win; do
        what="$driver, $scene"
        [ "$scene" = win ] && what="$what dialog"
        bare_scene "$scene" --frames 1 --picture "$out/$scene-bare.png" >/dev/null
        verdict "$what: pixels unlike the engine's" \
            "$("$bench" --compare "$out/$scene.png" "$out/$scene-bare.png")" "< 0.01" "v < 0.01"
        e=$(instructions "$out/cg-engine" "$bench" --scene "$scene" --frames "$frames")
        b=$(instructions "$out/cg-bare" "$bare" --resources "$build/resources" \
            --levels "$src/resources" --scene "$scene" --frames "$frames")
        verdict "$what: instructions, engine / bare" \
            "$(awk -v e="$e" -v b="$b" 'BEGIN { printf "%.3f", e / b }')" "<= 1.15" "v <= 1.15"
        echo "    ($(awk -v e="$e" -v b="$b" -v n="$frames" \
            'BEGIN { printf "%.2f M against %.2f M a frame", e / n / 1e6, b / n / 1e6 }'))"
        for pair in 1 2 3 4 5; do
            e=$("$bench" --scene "$scene" --frames 60 | awk '{ print $2 }')
            b=$(bare_scene "$scene" --frames 60 | awk '{ print $2 }')
            awk -v e="$e" -v b="$b" 'BEGIN { print e / b }'
        done | median >"$out/ratio"
        verdict "$what: wall time, engine / bare (noisy)" \
            "$(awk '{ printf "%.3f", $1 }' "$out/ratio")" "<= 1.15" "v <= 1.15"
    done
done
unset SDL_RENDER_DRIVER

echo "the real kirno on a virtual display"
# Share of a core (a number, in per cent) the program started with these arguments takes over
# three seconds, once `settle` seconds have let it reach what is measured.
#   cpu_share SETTLE DRIVER PROGRAM [ARGS...]
cpu_share() {
    local settle=$1 driver=$2 pid u0 s0 u1 s1
    shift 2
    SDL_RENDER_DRIVER=$driver "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    read -r u0 s0 < <(awk '{ print $14, $15 }' "/proc/$pid/stat")
    sleep 3
    read -r u1 s1 < <(awk '{ print $14, $15 }' "/proc/$pid/stat")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v t=$((u1 + s1 - u0 - s0)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / 3 }'
}
# The still-looking screens, each reached by touches as a player reaches it, and the seconds
# it takes to be there with its animations running (the lose dialog waits for level 24's
# clock, the shortest, to run out).
still_screens=(
    "title|1.5|"
    "level select|1.5|--tap 30:640,144"
    "quit dialog|1.5|--tap 30:320,144"
    "pause dialog|1.5|--level 2 --tap 30:1152,648"
    "win dialog|3|--level 1"
    "lose dialog|22|--level 24"
    "editor|2|--edit 24"
)
for driver in software opengl; do
    for screen in "${still_screens[@]}"; do
        IFS='|' read -r name settle args <<<"$screen"
        # shellcheck disable=SC2086
        verdict "still $name, $driver: share of a core" \
            "$(cpu_share "$settle" "$driver" "$kirno" --store "$store" $args)%" "< 5%" "v + 0 < 5"
    done
done
# Level 24 in play at 60 frames a second by its recorded plan (the three seconds before its
# win), against the bare program showing its busiest frame 60 times a second.
# shellcheck disable=SC2086
game=$(cpu_share 0.5 opengl "$kirno" --store "$store" --level 24 $plan24)
plain=$(cpu_share 0.5 opengl "$bare" --resources "$build/resources" --levels "$src/resources" \
    --scene play --seconds 5)
verdict "level 24 in play, opengl: share of a core, kirno / bare" \
    "$(awk -v g="$game" -v b="$plain" 'BEGIN { printf "%.2f", (b > 0 ? g / b : 99) }')" "<= 1.15" \
    "v <= 1.15"
echo "    (kirno $game %, the bare program $plain % of a core)"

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
    echo "bare $(first_frame_ms "$bare" --resources "$build/resources" --levels "$src/resources" \
        --scene title --start)"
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
# Level 24 won by its plan again and again: the win dialog's replay button is touched 240
# frames after each start (the win comes in frame 232), and the next start is the frame after.
# `cycles` plays of `play_frames` frames each in play (counted once, traced, below).
cycle=240
cycles=${SIM_CYCLES:-417}
replays=$(for ((c = 0; c < cycles; c++)); do
    for tap in $plan24; do
        [ "$tap" = --tap ] && continue
        echo "--tap $((c * cycle + ${tap%%:*})):${tap#*:}"
    done
    echo "--tap $((c * cycle + cycle)):806,101"
done)
# shellcheck disable=SC2086
run_sim() { "$sim" --level 24 $replays "$@"; }
# Frames of the trace in play: on the field with no dialog open.
play_frames=$(run_sim --frames $((3 * cycle)) --trace |
    grep -c '"screen": "GameLayer", "dialog": null')
play_frames=$((play_frames / 3))
# Wall seconds the command takes (its output dropped).
seconds() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null || true
    t1=$(date +%s%N)
    awk -v d=$((t1 - t0)) 'BEGIN { print d / 1e9 }'
}
long=$((cycles * cycle))
in_play=$((cycles * play_frames))
for run in 1 2 3; do seconds run_sim --frames "$long"; done | median >"$out/sim"
verdict "kirno-sim, level 24 won $cycles times untraced: play frames a second" \
    "$(awk -v n="$in_play" '{ printf "%.2f M", n / $1 / 1e6 }' "$out/sim")" ">= 2 M" "v + 0 >= 2"
echo "    ($in_play frames in play of $long; the time of the dialogs' frames and the restarts between is counted too)"
for pair in 1 2 3; do
    plain=$(seconds run_sim --frames "$long")
    traced=$(seconds run_sim --frames "$long" --trace)
    awk -v a="$plain" -v b="$traced" -v n="$in_play" 'BEGIN { print (b - a) / n * 1e6, b / a }'
done | sort -g | awk 'NR == 2' >"$out/trace"
verdict "kirno-sim, that run: --trace / untraced (noisy)" \
    "$(awk '{ printf "%.2f", $2 }' "$out/trace")" "<= 3" "v <= 3"
echo "    ($(awk '{ printf "%.2f us more a play frame traced", $1 }' "$out/trace"))"

for pair in 1 2 3; do
    one=$(seconds "$solve" --all --jobs 1)
    many=$(seconds "$solve" --all --jobs 15)
    awk -v a="$one" -v b="$many" 'BEGIN { print a / b }'
done | median >"$out/solve"
verdict "kirno-solve --all: --jobs 1 time / --jobs 15 time (noisy)" \
    "$(awk '{ printf "%.2f", $1 }' "$out/solve")" ">= 10" "v >= 10"

if [ "$failures" -gt 0 ]; then
    echo "$failures goal(s) failed"
    exit 1
fi
echo "every goal met"
