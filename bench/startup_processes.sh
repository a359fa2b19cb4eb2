#!/bin/bash
# Whole-process start-up of the real program beside the bare one-window Qt program, offscreen and under X11: each
# binary is started with --close-after-start (it shows its window, then closes at once), alternating runs, and the
# medians of the wall time and of the peak resident memory (from /usr/bin/time) are printed with their ratios.
# Then the in-process benchmark of fresh starts runs on the same X11 display.
#
#   bench/startup_processes.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR is a build with -DTESSARAN_BENCH=ON (default build/bench). Under X11 the script uses $DISPLAY when it is
# set, or else starts Xvfb on display :97 with openbox as the window manager and stops both at the end.
set -euo pipefail

build=$(realpath "${1:-build/bench}")
runs=${2:-21}
work=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The program writes its folders and settings file beside itself: each binary runs from a folder of its own.
mkdir "$work/program" "$work/bare"
cp "$build/src/tessaran" "$work/program/"
cp "$build/bench/tessaran_bare" "$work/bare/"

# One run: wall milliseconds and peak KiB.
measure() {
    local begin end
    begin=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss" "$1" --close-after-start >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(((end - begin) / 1000)) $(cat "$work/rss")"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

compare() {
    local platform=$1
    : >"$work/program.txt"
    : >"$work/bare.txt"
    # The first start of each fills the disk cache and makes the program's folders; it is not counted.
    measure "$work/program/tessaran" >/dev/null
    measure "$work/bare/tessaran_bare" >/dev/null
    for ((run = 0; run < runs; ++run)); do
        measure "$work/bare/tessaran_bare" >>"$work/bare.txt"
        measure "$work/program/tessaran" >>"$work/program.txt"
    done
    local time bareTime peak barePeak
    time=$(cut -d' ' -f1 "$work/program.txt" | median)
    bareTime=$(cut -d' ' -f1 "$work/bare.txt" | median)
    peak=$(cut -d' ' -f2 "$work/program.txt" | median)
    barePeak=$(cut -d' ' -f2 "$work/bare.txt" | median)
    awk -v p="$platform" -v t="$time" -v bt="$bareTime" -v m="$peak" -v bm="$barePeak" -v n="$runs" 'BEGIN {
        printf "%-9s whole process, median of %d: time %.1f ms (bare %.1f ms, x%.2f)  peak %d KiB (bare %d KiB, x%.2f)\n",
               p, n, t / 1000, bt / 1000, t / bt, m, bm, m / bm }'
}

QT_QPA_PLATFORM=offscreen compare offscreen

if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:97
    Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    started+=($!)
    sleep 1
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        started+=($!)
        sleep 1
    fi
fi
QT_QPA_PLATFORM=xcb compare xcb
QT_QPA_PLATFORM=xcb "$build/bench/tessaran_bench" --benchmark_filter='BM_FreshStart'
