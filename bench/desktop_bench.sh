#!/usr/bin/env bash
# The desktop frame benchmark: CPU time of the engine's frame against a bare SDL_Renderer loop
# (no window on screen, software renderer), start-up time and memory, the start-up under Xvfb
# when xvfb-run exists, and the instruction counts under callgrind when valgrind exists.
# Prints figures; gates nothing.
#   bench/desktop_bench.sh path/to/kirno_desktop_bench
set -euo pipefail

bench=${1:?usage: bench/desktop_bench.sh path/to/kirno_desktop_bench}
frames=${CALLGRIND_FRAMES:-30}

"$bench"

if command -v xvfb-run >/dev/null 2>&1; then
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1280x720x24" \
        "$bench" --startup 2>/dev/null | sed 's/^/  /'
else
    echo "  (no xvfb-run: start-up under Xvfb not measured)"
fi

if ! command -v valgrind >/dev/null 2>&1; then
    echo "  (no valgrind: instruction counts not measured; scripts/install-deps.sh --bench)"
    exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
declare -A count
for loop in engine draw bare; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$loop" --collect-atstart=no \
        --toggle-collect=kirno_bench_measured "$bench" --only "$loop" --frames "$frames" \
        >/dev/null 2>"$out/$loop.log" || { cat "$out/$loop.log" >&2; exit 1; }
    count[$loop]=$(awk '/^summary:/ { print $2; exit }' "$out/$loop")
done
awk -v e="${count[engine]}" -v d="${count[draw]}" -v b="${count[bare]}" -v n="$frames" 'BEGIN {
    printf "  instructions a frame (callgrind, %d frames): engine %.2f M, drawing only %.2f M, bare %.2f M\n",
        n, e / n / 1e6, d / n / 1e6, b / n / 1e6
    printf "  ratio engine/bare: whole frame %.3f, drawing %.3f (goal: within 1.1)\n", e / b, d / b
}'
