#!/bin/bash
# Figures beside their floors, by the method of bench/method.sh (fresh and kept, in processes of their own, in turn):
# for each pair the median ratio of wall and CPU time with its range over the rounds and the median figures, and the
# load (uptime) before and after. bench/measure_all.sh measures every row of the performance table this way; this
# script measures the pairs named.
#
#   bench/interleave.sh [-b BUILD_DIR] [-r ROUNDS] FIGURE:FLOOR ...
#   bench/interleave.sh -r 9 BM_BACnetMasterTableBuild:BM_BACnetMasterTableFloor
#
# BUILD_DIR is a build with -DTESSARAN_BENCH=ON (default build/bench); ROUNDS defaults to 5.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=bench/method.sh
source "$here/method.sh"

build=build/bench
rounds=5
while getopts b:r: option; do
    case $option in
        b) build=$OPTARG ;;
        r) rounds=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "name at least one FIGURE:FLOOR pair" >&2; exit 2; }
bench_binary=$(realpath "$build/bench/tessaran_bench")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for pair in "$@"; do
    figure=${pair%%:*}
    floor=${pair##*:}
    file=$(mktemp -p "$work" pair.XXXXXX)
    if ! reason=$(measure_pair "$figure" "$floor" "$rounds" "$file"); then
        echo "$pair: failed: $reason"
        continue
    fi
    for way in fresh kept; do
        echo "$pair ($rounds rounds) $(summarise_pair "$file" "$way")"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
