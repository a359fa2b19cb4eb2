#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build/fuzz, and runs one harness, or each in turn, for a number of seconds (default 10), over its seeds and the
# inputs earlier runs kept (build/fuzz/corpus/<harness>), with its dictionary. Prints each harness's executions and
# coverage; a finding is kept in build/fuzz/findings/<harness>/ and makes the script fail.
#
#   scripts/fuzz.sh                     every harness, 10 s each
#   scripts/fuzz.sh pargen 600          one harness for ten minutes
#   scripts/fuzz.sh pargen,output 600   two of them
#   FUZZ_PARALLEL=1 FUZZ_ARGS=-runs=10000000 scripts/fuzz.sh all 36000   every harness at once (long runs by hand)
#
# FUZZ_NICE (default 10) is the niceness of the runs and the build, FUZZ_BUILD_JOBS the build's jobs, FUZZ_ARGS adds
# libFuzzer options, FUZZ_BUILD_DIR puts the build elsewhere than build/fuzz. One input that runs longer than
# FUZZ_UNIT_TIMEOUT seconds (default 120, far above any input's time even on a busy machine) is a finding: a hang.
set -euo pipefail
cd "$(dirname "$0")/.."

harness=${1:-all}
seconds=${2:-10}
build_dir=${FUZZ_BUILD_DIR:-build/fuzz}

# clang, with the runtimes of libFuzzer and the sanitizers (only recommended by clang's own package).
scripts/setup.sh clang libclang-rt-dev

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debug keeps Qt's and the program's assertions on; -O1 keeps the runs fast.
nice -n "${FUZZ_NICE:-10}" cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++ -DTESSARAN_TESTS=OFF -DTESSARAN_FUZZ=ON -DTESSARAN_WERROR=ON "${launcher[@]}" >/dev/null
nice -n "${FUZZ_NICE:-10}" cmake --build "$build_dir" --target tessaran_fuzz ${FUZZ_BUILD_JOBS:+-j "$FUZZ_BUILD_JOBS"}

# Each harness with the dictionaries it is given, joined into one.
declare -A dicts=(
    [language]="language" [settings_ini]="settings_ini" [settings_xml]="settings_xml xml" [pargen]="pargen xml"
    [bacnet_master]="bacnet_master xml" [http_client]="http_client xml" [ede]="ede" [product_code]="product_code"
    [icmp_reply]="" [version_answer]="version_answer" [output]="output pargen bacnet_master http_client xml"
    [mbus_frame]="mbus" [mbus_reply]="mbus" [mbus_serial_reply]="mbus"
    [modbus_master]="modbus_master xml"
    [profinet_master]="profinet_master xml" [slave_gsdml]="slave_gsdml xml"
    [profinet_network]="profinet_network gsdml xml"
    [gsdml]="gsdml xml"
    [http_server]="http_server xml" [ftp_client]="ftp_client xml"
    [mqtt]="mqtt xml"
    [mbus_network]="mbus_network xml" [mbus_scan_append]="mbus_network xml"
    [wmbus_telegram]="wmbus"
    [bacnet_slave]="bacnet_slave xml"
)
# The harnesses that also start from the real frames of the shared M-Bus corpus, read where it lies (when it is
# there): its hexadecimal frames become binary seeds in the build folder, never in the repository.
declare -A mbus_corpus_seeds=([mbus_frame]=1 [mbus_reply]=1 [mbus_serial_reply]=1)
mbus_corpus=${TESSARAN_MBUS_CORPUS:-../shared/corpora/mbus}
mbus_seed_dir() {
    local out=$build_dir/corpus_seeds/mbus
    if [ -d "$mbus_corpus/libmbus" ] && [ ! -d "$out" ]; then
        mkdir -p "$out"
        for hex in "$mbus_corpus"/libmbus/*/*.hex; do
            local set=${hex%/*}
            grep -oE '\b[0-9A-Fa-f]{2}\b' "$hex" | tr -d '\n' | xxd -r -p >"$out/${set##*/}_$(basename "$hex" .hex)"
        done
    fi
    if [ -d "$out" ]; then echo "$out"; fi
}
# The wireless harness also starts from the shared corpus's radio telegrams (and the OMS examples), each made into
# its input: a Telit module, the telegram's key (or sixteen zero bytes), the telegram and the module's two bytes.
wmbus_seed_dir() {
    local out=$build_dir/corpus_seeds/wmbus index=$mbus_corpus/wmbusmeters/INDEX_telegrams.tsv
    if [ -f "$index" ] && [ ! -d "$out" ]; then
        mkdir -p "$out"
        {
            awk -F'\t' 'NR > 1 { print "wmbusmeters_" NR, ($5 == "" ? "-" : $5), $18 }' "$index"
            awk -F'\t' 'NR > 1 { print $1, $4, $2 }' "$mbus_corpus/oms-examples/oms_vol2_examples.tsv"
        } | while read -r name key telegram; do
            [[ $key =~ ^[0-9A-Fa-f]{32}$ ]] || key=00000000000000000000000000000000
            printf '00%s%s0050' "$key" "${telegram//[^0-9A-Fa-f]/}" | xxd -r -p >"$out/$name"
        done
    fi
    if [ -d "$out" ]; then echo "$out"; fi
}
# The GSDML harness also starts from the files of the shared GSDML corpus, read where they lie (when it is there).
gsdml_corpus=${TESSARAN_GSDML_CORPUS:-../shared/corpora/gsdml}
mapfile -t all < <(printf '%s\n' "${!dicts[@]}" | sort)
# A harness that fuzz/CMakeLists.txt builds but this table lacks would never run.
for program in "$build_dir"/fuzz/fuzz_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=${program##*/fuzz_}
    if [ "$name" != seed_writer ] && [ -z "${dicts[$name]+set}" ]; then
        echo "The harness $name has no entry in scripts/fuzz.sh" >&2
        exit 1
    fi
done
if [ "$harness" = all ]; then
    harnesses=("${all[@]}")
else
    IFS=, read -r -a harnesses <<<"$harness"
    for name in "${harnesses[@]}"; do
        if [ -z "${dicts[$name]+set}" ]; then
            echo "No harness $name; the harnesses are: ${all[*]}" >&2
            exit 1
        fi
    done
fi

# The harnesses write their inputs as files: a memory file system keeps that fast.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
    local name=$1 corpus=$build_dir/corpus/$1 findings=$build_dir/findings/$1/ dict=$build_dir/dicts/$1.dict
    mkdir -p "$corpus" "$findings" "$build_dir/dicts" "$build_dir/logs"
    : >"$dict"
    for part in ${dicts[$name]}; do cat "fuzz/dicts/$part.dict" >>"$dict"; done
    local options=(-max_total_time="$seconds" -timeout="${FUZZ_UNIT_TIMEOUT:-120}" -rss_limit_mb=4096 -print_final_stats=1
                   -artifact_prefix="$findings" ${FUZZ_ARGS:-})
    [ -s "$dict" ] && options+=(-dict="$dict")
    local seeds=("fuzz/seeds/$name")
    [ -n "${mbus_corpus_seeds[$name]+set}" ] && seeds+=($(mbus_seed_dir))
    [ "$name" = gsdml ] && [ -d "$gsdml_corpus" ] && seeds+=("$gsdml_corpus")
    [ "$name" = wmbus_telegram ] && seeds+=($(wmbus_seed_dir))
    nice -n "${FUZZ_NICE:-10}" "$build_dir/fuzz/fuzz_$name" "${options[@]}" "$corpus" "${seeds[@]}" \
        >"$build_dir/logs/$name.log" 2>&1
}

report() {
    local name=$1 status=$2 log=$build_dir/logs/$1.log
    local execs cov ft
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    read -r cov ft < <(grep -aoE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | awk '{print $2, $4}') || true
    if [ "$status" -eq 0 ]; then
        printf '%-14s %12s execs  cov %-6s ft %-7s no finding\n' "$name" "${execs:-0}" "${cov:-?}" "${ft:-?}"
    else
        printf '%-14s %12s execs  cov %-6s ft %-7s FINDING (see %s)\n' "$name" "${execs:-0}" "${cov:-?}" \
            "${ft:-?}" "$log"
        grep -aE 'ERROR|FUZZ FAULT|runtime error|Test unit written' "$log" | head -5 | sed 's/^/    /'
    fi
}

declare -A status=()
if [ -n "${FUZZ_PARALLEL:-}" ]; then
    declare -A pids=()
    for name in "${harnesses[@]}"; do
        run "$name" &
        pids[$name]=$!
    done
    for name in "${harnesses[@]}"; do
        if wait "${pids[$name]}"; then status[$name]=0; else status[$name]=1; fi
    done
else
    for name in "${harnesses[@]}"; do
        if run "$name"; then status[$name]=0; else status[$name]=1; fi
    done
fi

failed=0
for name in "${harnesses[@]}"; do
    report "$name" "${status[$name]}"
    [ "${status[$name]}" -eq 0 ] || failed=1
done
exit "$failed"
