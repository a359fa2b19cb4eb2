#!/bin/bash
# A figure beside its floor, measured so that a busy machine treats both alike: the two benchmarks run in turn, each
# in a process of its own, repetition after repetition (the floor first in every other one), and the ratio of each
# repetition's pair is kept. Two ways for each pair:
#   fresh  one run in a new process: the first touch of the memory is paid (on this kind of machine some 5 ms per
#          MB), as the user's first use pays it;
#   kept   the benchmark's own repetitions in one process, timed after its first runs: the allocator keeps its
#          memory, and what is left is the code's own cost.
# Printed per pair and way: the median ratio of wall and CPU time with its range over the repetitions, the median
# figures, and the load (uptime) before and after.
#
#   bench/interleave.sh [-b BUILD_DIR] [-r REPETITIONS] FIGURE:FLOOR ...
#   bench/interleave.sh -r 9 BM_BACnetMasterTableBuild:BM_BACnetMasterTableFloor
#
# BUILD_DIR is a build with -DTESSARAN_BENCH=ON (default build/bench); REPETITIONS defaults to 7.
set -euo pipefail

build=build/bench
repetitions=7
while getopts b:r: option; do
    case $option in
        b) build=$OPTARG ;;
        r) repetitions=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "name at least one FIGURE:FLOOR pair" >&2; exit 2; }
bench=$(realpath "$build/bench/tessaran_bench")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of one benchmark: its wall and CPU milliseconds per iteration.
run() {
    local name=$1 way=$2 minTime
    [ "$way" = fresh ] && minTime=0 || minTime=0.5
    "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=$minTime --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="$name" '
            $1 == "\"" name "\"" || $1 == name {
                scale = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "s") ? 1e3 : 1
                printf "%.4f %.4f\n", $3 * scale, $4 * scale
            }'
}

# Median and range of a column of numbers: "median [least-most]".
spread() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.3g [%.3g-%.3g]", m, v[1], v[NR] }'
}

echo "load before: $(uptime | sed 's/.*load average: //')"
for ((repetition = 1; repetition <= repetitions; ++repetition)); do
    for pair in "$@"; do
        figure=${pair%%:*}
        floor=${pair##*:}
        for way in fresh kept; do
            if ((repetition % 2)); then order=("$figure" "$floor"); else order=("$floor" "$figure"); fi
            for name in "${order[@]}"; do
                result=$(run "$name" "$way")
                [ -n "$result" ] || { echo "$name gave no result" >&2; exit 1; }
                echo "$result" >"$work/$name.$way.last"
            done
            read -r figureWall figureCpu <"$work/$figure.$way.last"
            read -r floorWall floorCpu <"$work/$floor.$way.last"
            echo "$figureWall $figureCpu $floorWall $floorCpu" >>"$work/$pair.$way"
        done
    done
done
echo "load after: $(uptime | sed 's/.*load average: //')"

for pair in "$@"; do
    for way in fresh kept; do
        file=$work/$pair.$way
        printf '%s %s (%d repetitions): wall %s ms against %s ms, ratio %s; CPU ratio %s\n' "$pair" "$way" \
            "$repetitions" "$(awk '{print $1}' "$file" | spread)" "$(awk '{print $3}' "$file" | spread)" \
            "$(awk '{print $1 / $3}' "$file" | spread)" "$(awk '{print $2 / $4}' "$file" | spread)"
    done
done
