#!/usr/bin/env bash
# Runs one libFuzzer harness described by its .conf file (written by fuzz/CMakeLists.txt).
#
#   run_fuzzer.sh --test CONF SECONDS        from the seeds alone, into a throw-away corpus,
#                                            one process (the test suite's short run)
#   run_fuzzer.sh --fuzz CONF SECONDS JOBS   on JOBS processes, growing the harness's corpus
#                                            in the build folder (make fuzz)
#
# A crash, leak, sanitizer report or input slower than 20 s stops the run with status 1 and
# leaves the input in the build folder's fuzz/crashes/<harness>/.
set -euo pipefail

mode=$1 conf=$2 seconds=$3 jobs=${4:-1}
value() { sed -n "s/^$1=//p" "$conf"; }
binary=$(value binary) dict=$(value dict) corpus=$(value corpus) crashes=$(value crashes)
IFS=: read -r -a seeds <<< "$(value seeds)"
name=$(basename "$binary")

mkdir -p "$crashes"
if [ "$mode" = --test ]; then
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
fi
mkdir -p "$corpus"

args=(-max_total_time="$seconds" -timeout=20 -dict="$dict" -artifact_prefix="$crashes/"
      -print_final_stats=1)
[ "$mode" = --fuzz ] && [ "$jobs" -gt 1 ] && args+=(-fork="$jobs")

echo "$name: fuzzing for $seconds s on $jobs process(es); crashes go to $crashes/"
if ! "$binary" "${args[@]}" "$corpus" "${seeds[@]}"; then
    echo "$name: FAILED; the input is in $crashes/ (run $binary FILE to replay it)" >&2
    exit 1
fi
