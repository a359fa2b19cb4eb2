# shellcheck shell=bash
# The method by which a figure is measured beside its floor, shared by bench/interleave.sh and bench/measure_all.sh
# (they source this file).
#
# The figure and its floor run in processes of their own, in turn, round after round (the floor first in every
# other round), so that a busy machine treats both alike. Two ways, each in a new process:
#   fresh  the benchmark runs once: one iteration, with none of the measured work done before it in that process
#          (the files it reads were made by another process), so that it pays what a user's first use pays, the
#          first touch of its memory included;
#   kept   the benchmark runs $kept_iterations iterations untimed (Google Benchmark's warm-up), then $kept_runs runs
#          of as many iterations, timed; the figure is the median of the runs' means: the code's own cost in a
#          process that has done the work before and kept its memory, a run that the machine interrupted left out.
#          The C library is told to keep what is freed (it gives no memory back to the system and maps no block of
#          up to 32 MB apart), so that no iteration pays the first touch of memory an earlier one used: left to
#          itself, it gives memory back or not by what the process happened to do before, and a figure then changes
#          tenfold from one process to the next. (Each run makes its fixture afresh, as every run of a benchmark
#          does: the first of its iterations is the first on that fixture, e.g. a window's first showing.)
# The number of iterations is fixed (TESSARAN_BENCH_ITERATIONS, see keptIterations in BenchFiles.h), however long
# one takes. Wall time is the elapsed time; CPU time is the process's CPU time over it (user and system, every
# thread), both as Google Benchmark takes them. Each round gives the ratio of the figure to its floor; a pair's
# summary is the median ratio over the rounds with its range, and the median figures.
#
# The caller sets bench_binary (the tessaran_bench to run) and may set bench_log (where the benchmarks' error output
# goes), kept_iterations, kept_runs and process_limit.

bench_binary=
bench_log=/dev/null
kept_iterations=5
kept_runs=3
# Seconds a benchmark process may run; past them it is ended and its benchmark counts as failed.
process_limit=1800

# Runs one benchmark process: NAME is the benchmark's full name, ROW the name of the result row to read (NAME, or
# NAME/iterations:N_median for the median of runs of a fixed count), the rest Google Benchmark's options. Prints the row as KEY=VALUE words
# (wall_ms, cpu_ms and each counter), or the reason it failed, and then gives 1.
bench_fields() {
    local name=$1 row=$2
    shift 2
    local errors csv status=0 fields
    errors=$(mktemp)
    csv=$(timeout --kill-after=10 "$process_limit" "$bench_binary" \
        --benchmark_filter="^${name}(/iterations:[0-9]+)?\$" --benchmark_format=csv "$@" 2>"$errors") || status=$?
    cat "$errors" >>"$bench_log"
    fields=$(awk -F, -v row="$row" '
        /^name,iterations,/ {
            for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); column[i] = h; at[h] = i }
            next
        }
        $1 == "\"" row "\"" {
            found = 1
            if ($(at["error_occurred"]) == "true") {
                message = $0; sub(/^[^,]*,[^"]*,true,/, "", message); gsub(/"/, "", message)
                print "error " message
                exit
            }
            unit = $(at["time_unit"])
            scale = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
            printf "wall_ms=%.6g cpu_ms=%.6g", $(at["real_time"]) * scale, $(at["cpu_time"]) * scale
            for (i = at["error_message"] + 1; i <= NF; ++i)
                if ($i != "") printf " %s=%s", column[i], $i
            print ""
            exit
        }' <<<"$csv")
    if [ -z "$fields" ]; then
        # No row: the process ended early. Its own last word says why (a window asked for, a crash).
        if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
            fields="error ended after ${process_limit} s without a result"
        else
            fields="error $(grep -h 'failed:' "$errors" | tail -n 1 || true)"
            [ "$fields" != "error " ] || fields="error ended with status $status: $(tail -n 1 "$errors")"
        fi
    fi
    rm -f "$errors"
    if [[ $fields == error* ]]; then
        echo "$name: ${fields#error }"
        return 1
    fi
    echo "$fields"
}

# One value of bench_fields' words: field KEY WORDS.
field() {
    local word
    for word in $2; do
        if [ "${word%%=*}" = "$1" ]; then
            echo "${word#*=}"
            return
        fi
    done
}

# A benchmark measured one way: prints "wall_ms cpu_ms", or the reason it failed and gives 1.
bench_way() {
    local name=$1 way=$2 fields
    if [ "$way" = fresh ]; then
        fields=$(bench_fields "$name" "$name" --benchmark_min_time=0) || { echo "$fields"; return 1; }
    else
        fields=$(TESSARAN_BENCH_ITERATIONS=$kept_iterations MALLOC_TRIM_THRESHOLD_=4294967296 \
            MALLOC_MMAP_THRESHOLD_=33554432 bench_fields "$name" \
            "$name/iterations:${kept_iterations}_median" --benchmark_min_warmup_time=1e-9 \
            --benchmark_repetitions="$kept_runs" --benchmark_report_aggregates_only=true) || { echo "$fields"; return 1; }
    fi
    echo "$(field wall_ms "$fields") $(field cpu_ms "$fields")"
}

# A figure beside its floor, ROUNDS rounds both ways: measure_pair FIGURE FLOOR ROUNDS FILE appends a line per round
# and way to FILE: "WAY FIGURE_WALL FIGURE_CPU FLOOR_WALL FLOOR_CPU". Prints the reason and gives 1 when a
# benchmark failed.
measure_pair() {
    local figure=$1 floor=$2 rounds=$3 file=$4 round way name result
    local -A wall cpu
    for ((round = 1; round <= rounds; ++round)); do
        for way in fresh kept; do
            local order=("$figure" "$floor")
            ((round % 2)) || order=("$floor" "$figure")
            for name in "${order[@]}"; do
                result=$(bench_way "$name" "$way") || { echo "$result"; return 1; }
                read -r "wall[$name]" "cpu[$name]" <<<"$result"
            done
            echo "$way ${wall[$figure]} ${cpu[$figure]} ${wall[$floor]} ${cpu[$floor]}" >>"$file"
        done
    done
}

# Median and range of a column of numbers: "MEDIAN LEAST MOST".
spread() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit 1
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}

# A time in milliseconds as a text of three significant digits in a fitting unit: "12.3 ms", "850 µs", "5.02 ns".
time_text() {
    awk -v ms="$1" 'BEGIN {
        if (ms >= 1000) printf "%.3g s", ms / 1000
        else if (ms >= 1) printf "%.3g ms", ms
        else if (ms >= 0.001) printf "%.3g µs", ms * 1000
        else printf "%.3g ns", ms * 1e6 }'
}

# A ratio with its range: "1.62x (1.55x-1.70x)", from "MEDIAN LEAST MOST".
ratio_text() {
    awk -v m="$1" -v lo="$2" -v hi="$3" 'BEGIN { printf "%.3gx (%.3gx-%.3gx)", m, lo, hi }'
}

# The summary of one way of a pair's rounds in FILE: summarise_pair FILE WAY [DIVISOR UNIT] prints "WAY: 1.62x wall
# (1.55x-1.70x), 1.58x CPU (1.40x-1.82x); 5.93 ms against 3.66 ms". With a divisor the figures are per UNIT (the
# iteration's time over DIVISOR).
summarise_pair() {
    local file=$1 way=$2 divisor=${3:-1} unit=${4:-}
    local wallRatio cpuRatio figure floor
    wallRatio=$(awk -v w="$way" '$1 == w { print $2 / $4 }' "$file" | spread)
    cpuRatio=$(awk -v w="$way" '$1 == w { print $3 / $5 }' "$file" | spread)
    figure=$(awk -v w="$way" -v d="$divisor" '$1 == w { print $2 / d }' "$file" | spread | cut -d' ' -f1)
    floor=$(awk -v w="$way" -v d="$divisor" '$1 == w { print $4 / d }' "$file" | spread | cut -d' ' -f1)
    # shellcheck disable=SC2086 # the spreads are three words each
    printf '%s: %s wall, %s CPU; %s against %s%s' "$way" "$(ratio_text $wallRatio)" "$(ratio_text $cpuRatio)" \
        "$(time_text "$figure")" "$(time_text "$floor")" "${unit:+ per $unit}"
}
