#!/bin/bash
# The instructions of the program's XML reading rule beside a bare pugixml parse of the same bytes, counted by
# callgrind (its counts do not depend on the machine's load): for the full Modbus request list and the full MQTT
# topic rules file, each benchmark runs its fixed number of parses and only the parse function is counted. Prints,
# per file, both counts and their ratio.
#
#   bench/xml_rule_ratio.sh [-b BUILD_DIR]
#
# BUILD_DIR is a build with -DTESSARAN_BENCH=ON (default build/bench).
set -euo pipefail

build=build/bench
while getopts b: option; do
    case $option in
        b) build=$OPTARG ;;
        *) exit 2 ;;
    esac
done
bench=$(realpath "$build/bench/tessaran_bench")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The instructions executed inside the function (and what it calls) while the benchmark runs.
count() {
    local benchmark=$1 function=$2
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$function(*" \
        --callgrind-out-file="$work/$benchmark.out" "$bench" --benchmark_filter="^$benchmark/" \
        >/dev/null 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
    # awk reads to the end: leaving early would end callgrind_annotate on a broken pipe, and pipefail with it.
    callgrind_annotate "$work/$benchmark.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 } END { print total }'
}

printf '%-22s %16s %16s %7s\n' file rule bare ratio
for file in ModbusList MqttRules; do
    rule=$(count "BM_${file}Parse<parseByTheRule>" parseByTheRule)
    bare=$(count "BM_${file}Parse<parseBare>" parseBare)
    printf '%-22s %16s %16s %7.3f\n' "$file" "$rule" "$bare" "$(echo "$rule / $bare" | bc -l)"
done
