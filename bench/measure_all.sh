#!/bin/bash
# Measures every row of the performance table (docs/PERFORMANCE.md) and prints each row with the load average beside
# its figure; the rows also go to a results file, as the Markdown rows of that table under a heading that names the
# commit, the machine and the date. In-process figures beside their floors are taken by the method of bench/method.sh
# (fresh and kept, in turn, over rounds); the benchmarks that start processes of their own (starts, output runs,
# the catalogue, the wireless burst) run once with their own fixed counts.
#
#   bench/measure_all.sh [-b BUILD_DIR] [-o RESULTS] [-r ROUNDS] [-d DISPLAY_NUMBER] [ROW ...]
#   bench/measure_all.sh -l     (lists the rows)
#
# BUILD_DIR is a Release build with -DTESSARAN_BENCH=ON (default build/bench), configured here when it does not exist
# yet and built here before the rows run; RESULTS defaults to
# BUILD_DIR/performance-<date>.md; ROUNDS (default 5) is the number of rounds of each figure beside its floor. Without
# ROW every row is measured. The rows under X11 use $DISPLAY when it is set, or else start Xvfb with openbox on
# display 97 (or the number given). Nothing asks anything: a benchmark that reaches a window ends with an error
# (BenchPlatform), a process is ended after 30 minutes, a row that fails says why in its figure and the rest go on.
# The row "model-build" configures the build for another model and back (ccache off), building the program each time.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=bench/method.sh
source "$here/method.sh"

build=build/bench
results=
rounds=5
display_number=97
list_only=false
while getopts b:o:r:d:l option; do
    case $option in
        b) build=$OPTARG ;;
        o) results=$OPTARG ;;
        r) rounds=$OPTARG ;;
        d) display_number=$OPTARG ;;
        l) list_only=true ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# Each row: its key and what it measures. Its figure comes from the function row_<key> (dashes as underscores).
rows=(
    "start-offscreen|start to the main window shown, whole process (type 205), beside the bare one-window Qt program, offscreen"
    "start-x11|the same under X11 (Xvfb with openbox)"
    "fresh-start-offscreen|fresh start from \`main()\` to the window shown, child processes of the benchmark, beside the bare program, offscreen"
    "fresh-start-x11|the same under X11"
    "start-instructions|instructions of a whole start and close of the program (type 205) beside the bare program's, offscreen"
    "window-start|main window start inside one process (Qt warm), types 205 and 9, beside the bare window"
    "language-file|load of a 4600-line language file"
    "grid-fill|fill a 1024 x 20 list grid from a list and read it back, beside a bare \`QTableWidget\` with the same cells"
    "grid-row-commands|Delete Row and Insert Row on a full 1024-row grid"
    "output-full|one output run of type 205 on a FULL project (512 + 512 BACnet rows, 100 clients x 512 rules), fresh processes, beside parsing its files with pugixml and writing the same bytes atomically (copied a piece at a time from an earlier run's files)"
    "output-empty|the same on a near-empty project (only \`ParGen.xml\`)"
    "pargen-window|show the general-parameters window of type 205 with a full \`ParGen.xml\` (read, fill, lay out)"
    "pargen-file|read, check and write \`ParGen.xml\` of type 205, beside a bare pugixml parse and save of the same file, flushed to the disk as the program saves"
    "bacnet-master-lists|BACnet master lists: fill both 512-row grids, check and save, beside a bare \`QTableWidget\` fill of the same cells and a pugixml save"
    "bacnet-master-window|create the BACnet master window and build it for its first showing (two 512-row grids)"
    "bacnet-master-table|build the BACnet master table (\`bank2.bin\`) from a full \`BACnet_Master_Access.xml\`, beside a bare pugixml parse of it"
    "modbus-lists|Modbus TCP master lists: fill both 512-row grids, check and save, beside a bare \`QTableWidget\` fill of the same cells and a pugixml save"
    "modbus-table|build the Modbus request table (\`bank2.bin\`) from a full \`ModbusTCPM_SetAccess.xml\`, beside a bare pugixml parse of it"
    "ede-import|import a 10,000-object EDE file (read, parse, merge), beside reading it and splitting every line into fields"
    "bacnet-slave-lists|BACnet slave lists: fill both 2000-row grids, check and save, beside a bare \`QTableWidget\` fill of the same cells and a pugixml save"
    "bacnet-slave-table|build the BACnet slave object table (\`bank2.bin\`) from a \`BACnet_Slave.xml\` of 1000 + 1000 objects, beside a bare pugixml parse of it"
    "ede-export|export the EDE file of 4000 objects, beside a bare pugixml parse of their list file"
    "http-client-file|load, check and save \`HTTP_REST_Client.xml\` of 100 clients x 512 rules (20.6 MB), beside a bare pugixml parse and save, flushed to the disk as the program saves"
    "http-client-save|save that file alone (streaming writer), beside writing the same bytes through the atomic save"
    "http-client-window|show the HTTP REST clients window with that file (one client's 512 rules read), beside parsing the file and filling 512 rows of a bare table"
    "http-client-json|write \`httpClientConverter.json\` (14.9 MB) from that \`HTTP_REST_Client.xml\` (100 clients x 512 rules), beside a pugixml parse of it and a write of the same bytes"
    "mbus-decode|decode the wired frames of the shared M-Bus corpus (their records with their value, description and raw-field texts), beside copying the same frames' bytes; per record"
    "gsdml-corpus|decode every GSDML file of the shared corpus into device models, beside a bare pugixml parse of the same bytes"
    "gsdml-synthetic|decode a synthetic GSDML file of 2000 modules and 20,000 texts, beside a bare pugixml parse of it"
    "gsdml-text-lookup|look up the texts of the 2000 module names of that model"
    "catalogue-start|start of type 27 with a catalogue of 200 GSDML files (the shared corpus repeated under other names), fresh processes: the main window shown, beside the same start with an empty catalogue; the catalogue complete after the show, beside decoding the same 200 files one after the other"
    "catalogue-window-offscreen|open the PROFINET catalogue window (type 27) on a catalogue of 600 GSDML files loaded at start, fresh processes, with the longest stall of the event loop while it opens, beside a bare \`QTreeWidget\` of the same items filled and shown in a dialog of the same size, offscreen"
    "catalogue-window-x11|the same under X11"
    "profinet-device|build a device of 64 slots (48 module types, a 181 KB GSDML file) from its file, beside a bare pugixml parse of it, fresh processes"
    "profinet-network|save and reload a network of 10 such devices (\`PROFINET_Master_Network.xml\` and ten copies of the description), beside a pugixml parse of those 11 files and a save of the network document, fresh processes"
    "ftp-client-file|load, check and save \`FTP_Client.xml\` of 100 servers x 512 rules (10.8 MB), beside a bare pugixml parse and save, flushed to the disk as the program saves"
    "ftp-client-json|write \`ftpClientConverter.json\` (10.5 MB) from that \`FTP_Client.xml\` (100 servers x 512 rules), beside a pugixml parse of it and a write of the same bytes"
    "mqtt-rules|MQTT rules: fill both 1024-row grids (publish and subscribe), check and save \`MQTT_Set_Topic.xml\`, beside a bare \`QTableWidget\` fill of the same cells and a pugixml save"
    "mqtt-json|write \`mqttBroker.json\` and \`mqttClientConverter.json\` (4.4 MB together) from full project files (100 users x 512 rights, 20 bridges x 512 topics, 1024 + 1024 rules), beside a pugixml parse of those files and a write of the same bytes"
    "xml-rule|parse a full Modbus request list (512 + 512 rows) and a full \`MQTT_Set_Topic.xml\` by the program's reading rule (declared encoding, no zero byte, nesting bound, attributes written twice), beside a bare pugixml parse of the same bytes"
    "mbus-network-file|load, count and save \`M_Bus.xml\` of 250 nodes x 40 variables, beside a bare pugixml parse and save, flushed to the disk as the program saves"
    "mbus-image|build the M-Bus image (\`bank2.bin\`) from that file, beside a bare pugixml parse of it"
    "mbus-editor|show the M-Bus network editor with that file (10,251 tree items), beside a bare tree widget filled with the same texts"
    "scan-tree|fill the scan results tree with 250 meters x 60 records (195,250 items with their texts, pictures and check boxes), beside a bare \`QTreeWidget\` filled with as many items of ready texts; per 1000 items"
    "wireless-take|take a burst of 10,000 encrypted wireless telegrams (100 meters x 100, security mode 5, every key entered) the way the wireless scan takes them, beside the bare decryption and record decoding of the same telegrams; per telegram"
    "wireless-burst|a burst of 10,000 wireless telegrams (half encrypted ones of a keyed meter, half plain ones of 1000 meters, 50 a millisecond) through the engine while the scan window shows them (three bursts)"
    "model-build|another model's program built in a release tree that holds the system's library (\`PRODUCT_TYPE\` changed: configure, compile \`src/app/main.cpp\`, link; ccache off)"
)

if $list_only; then
    for row in "${rows[@]}"; do printf '%-28s %s\n' "${row%%|*}" "${row#*|}"; done
    exit 0
fi
keys=" ${rows[*]%%|*} "
selected=("$@")
if [ ${#selected[@]} -eq 0 ]; then
    for row in "${rows[@]}"; do selected+=("${row%%|*}"); done
fi
for key in "${selected[@]}"; do
    [[ $keys == *" $key "* ]] || { echo "no row $key (bench/measure_all.sh -l lists them)" >&2; exit 2; }
done

# The benchmark build is made when there is none (a fresh clone) and brought up to date otherwise, so that the
# figures are those of the sources as they are.
mkdir -p "$build"
build=$(realpath "$build")
bench_binary=$build/bench/tessaran_bench
build_log=$(mktemp)
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "Configuring the benchmark build in $build" >&2
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARAN_TESTS=OFF -DTESSARAN_BENCH=ON \
        "${launcher[@]}" >"$build_log" 2>&1 || { cat "$build_log" >&2; exit 2; }
fi
echo "Building the benchmarks in $build" >&2
cmake --build "$build" >"$build_log" 2>&1 || { tail -40 "$build_log" >&2; exit 2; }
rm -f "$build_log"
[ -x "$bench_binary" ] ||
    { echo "no $bench_binary: $build is not a build with -DTESSARAN_BENCH=ON" >&2; exit 2; }
results=${results:-$build/performance-$(date +%Y-%m-%d-%H%M).md}
work=$(mktemp -d)
bench_log=$work/benchmarks.log
started=()
built_model() {
    sed -n 's/^PRODUCT_TYPE:STRING=//p' "$build/CMakeCache.txt"
}
model=$(built_model)
cleanup() {
    # The build row leaves the build for the model it found; an interrupted one too.
    if [ "$(built_model)" != "$model" ]; then
        cmake -S "$here/.." -B "$build" -DPRODUCT_TYPE="$model" >/dev/null 2>&1 || true
        cmake --build "$build" --target tessaran >/dev/null 2>&1 || true
    fi
    for ((i = ${#started[@]} - 1; i >= 0; --i)); do kill "${started[i]}" 2>/dev/null || true; done
    [ ! -s "$bench_log" ] || cp "$bench_log" "${results%.md}.log"
    rm -rf "$work"
}
trap cleanup EXIT
# The benchmarks' temporary folders go here and with it, also those of a benchmark that was ended.
export TMPDIR=$work
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# ---- Helpers of the rows ----

# A figure beside its floor: "kept: ...; fresh: ..." (see method.sh). pair FIGURE FLOOR [DIVISOR UNIT]
pair() {
    local file reason
    file=$(mktemp -p "$work" pair.XXXXXX)
    reason=$(measure_pair "$1" "$2" "$rounds" "$file") || { echo "failed: $reason"; return; }
    echo "$(summarise_pair "$file" kept "${3:-1}" "${4:-}"); $(summarise_pair "$file" fresh "${3:-1}" "${4:-}")"
}

# A figure alone, kept, over the rounds: "5.6 ms (5.2 ms-6.1 ms)".
single() {
    local name=$1 round result times=()
    for ((round = 1; round <= rounds; ++round)); do
        result=$(bench_way "$name" kept) || { echo "failed: $result"; return; }
        times+=("${result%% *}")
    done
    local median least most
    read -r median least most < <(printf '%s\n' "${times[@]}" | spread)
    echo "$(time_text "$median") ($(time_text "$least")-$(time_text "$most"))"
}

# A row of one figure alone: "5.6 ms (5.2 ms-6.1 ms); kept, median of 5 processes (range)".
single_row() {
    echo "$(single "$1"); kept, median of $rounds processes (range)"
}

# A benchmark that runs its own fixed count, once: counted NAME 'EXPRESSION' TEXT prints the awk EXPRESSION (a
# sprintf of the benchmark's counters, which are its variables) and then TEXT; or "failed: REASON".
counted() {
    local fields assignments=() word
    fields=$(bench_fields "$1" "$1") || { echo "failed: $fields"; return; }
    for word in $fields; do assignments+=(-v "$word"); done
    echo "$(awk "${assignments[@]}" "BEGIN { print $2 }")$3"
}

# The rows under X11 need a display: $DISPLAY, or an Xvfb of ours with openbox, started before the rows run.
start_x11() {
    [ -z "${DISPLAY:-}" ] || return 0
    command -v Xvfb >/dev/null || return 0
    export DISPLAY=:$display_number
    Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    started+=($!)
    sleep 2
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        started+=($!)
        sleep 1
    fi
}
with_x11() {
    [ -n "${DISPLAY:-}" ] || { echo "not measured: no X11 display (Xvfb is not installed)"; return 1; }
}

# ---- Whole processes: the program beside the bare one-window Qt program ----

# The program writes its folders and settings file beside itself: each binary runs from a folder of its own.
prepare_programs() {
    [ -d "$work/program" ] && return
    mkdir "$work/program" "$work/bare"
    cp "$build/src/tessaran" "$work/program/"
    cp "$build/bench/tessaran_bare" "$work/bare/"
}

# One start and close: "MICROSECONDS PEAK_KIB"; fails when the program did not close within a minute (a window
# waiting for a click, say).
start_once() {
    local begin end
    begin=$(date +%s%N)
    timeout --kill-after=5 60 /usr/bin/time -f "%M" -o "$work/rss" "$1" --close-after-start >/dev/null 2>&1 ||
        { echo "$(basename "$1") did not start and close within 60 s (status $?)"; return 1; }
    end=$(date +%s%N)
    echo "$(((end - begin) / 1000)) $(cat "$work/rss")"
}

median_of() {
    spread | cut -d' ' -f1
}

whole_process_start() {
    local runs=21 run result
    [ -x /usr/bin/time ] || { echo "not measured: GNU time (/usr/bin/time) is not installed"; return; }
    prepare_programs
    : >"$work/program.txt"
    : >"$work/bare.txt"
    # The first start of each fills the disk cache and makes the program's folders; it is not counted.
    for binary in "$work/program/tessaran" "$work/bare/tessaran_bare"; do
        result=$(start_once "$binary") || { echo "failed: $result"; return; }
    done
    for ((run = 0; run < runs; ++run)); do
        result=$(start_once "$work/bare/tessaran_bare") || { echo "failed: $result"; return; }
        echo "$result" >>"$work/bare.txt"
        result=$(start_once "$work/program/tessaran") || { echo "failed: $result"; return; }
        echo "$result" >>"$work/program.txt"
    done
    local time bareTime peak barePeak
    time=$(cut -d' ' -f1 "$work/program.txt" | median_of)
    bareTime=$(cut -d' ' -f1 "$work/bare.txt" | median_of)
    peak=$(cut -d' ' -f2 "$work/program.txt" | median_of)
    barePeak=$(cut -d' ' -f2 "$work/bare.txt" | median_of)
    awk -v t="$time" -v bt="$bareTime" -v m="$peak" -v bm="$barePeak" -v n="$runs" 'BEGIN {
        printf "%.2fx the bare program'"'"'s time (%.1f ms against %.1f ms); peak %.2fx (%.1f MB against %.1f MB); medians of %d starts of each, in turn, wall time from exec to exit (/usr/bin/time for the peak)",
               t / bt, t / 1000, bt / 1000, m / bm, m / 1024, bm / 1024, n }'
}

row_start_offscreen() { whole_process_start; }
row_start_x11() { with_x11 && QT_QPA_PLATFORM=xcb whole_process_start; }

fresh_start() {
    counted BM_FreshStart/iterations:21 'sprintf("%.2fx the bare program'"'"'s time (%.1f ms against %.1f ms); peak %.2fx (%.1f MB against %.1f MB)", start_ratio, start_ms, bare_start_ms, peak_ratio, peak_KiB / 1024, bare_peak_KiB / 1024)' \
        "; medians of 21 starts of each, in turn"
}
row_fresh_start_offscreen() { fresh_start; }
row_fresh_start_x11() { with_x11 && QT_QPA_PLATFORM=xcb fresh_start; }

# Instructions counted by callgrind over the whole process, every thread.
instructions_of() {
    local out
    out=$work/callgrind.$(basename "$1")
    timeout --kill-after=10 900 valgrind --tool=callgrind --callgrind-out-file="$out" "$1" --close-after-start \
        >/dev/null 2>&1 || return 1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

row_start_instructions() {
    command -v valgrind >/dev/null || { echo "not measured: valgrind is not installed"; return; }
    prepare_programs
    start_once "$work/program/tessaran" >/dev/null || { echo "failed: the program did not start"; return; }
    start_once "$work/bare/tessaran_bare" >/dev/null || { echo "failed: the bare program did not start"; return; }
    local program bare
    program=$(instructions_of "$work/program/tessaran") || { echo "failed: callgrind on the program"; return; }
    bare=$(instructions_of "$work/bare/tessaran_bare") || { echo "failed: callgrind on the bare program"; return; }
    awk -v p="$program" -v b="$bare" 'BEGIN {
        printf "%.2fx the bare program'"'"'s instructions (%.0f million against %.0f million): instructions executed, counted by valgrind --tool=callgrind (Ir of every thread) over the whole process from exec to exit, started with --close-after-start", p / b, p / 1e6, b / 1e6 }'
}

# ---- In-process benchmarks ----

row_window_start() {
    echo "type 205 $(single BM_ProgramStart/205), type 9 $(single BM_ProgramStart/9); the bare window $(single BM_BareWindowStart); kept, medians of $rounds processes (range)"
}
row_language_file() { single_row BM_LanguageFileLoad; }
row_grid_fill() { pair BM_GridListGridFillAndRead BM_GridBareTableFillAndRead; }
row_grid_row_commands() { single_row BM_GridDeleteAndInsertRow; }

output_run() {
    counted "BM_OutputFresh/full:$1/iterations:7" 'sprintf("wall %.1f ms against %.1f ms (%.2fx), CPU %.1f ms against %.1f ms (%.2fx), peak %.1f MB against %.1f MB (%.2fx)", wall_ms, floor_wall_ms, wall_ms_ratio, cpu_ms, floor_cpu_ms, cpu_ms_ratio, peak_KiB / 1024, floor_peak_KiB / 1024, peak_KiB_ratio)' \
        "; medians of 7 fresh processes of each, in turn; CPU is the child's user and system time over the run (getrusage)"
}
row_output_full() { output_run 1; }
row_output_empty() { output_run 0; }

row_pargen_window() { single_row BM_ParGenWindowShow; }
row_pargen_file() { pair BM_ParGenReadCheckWrite BM_ParGenPugixmlFloor; }
row_bacnet_master_lists() { pair BM_BACnetMasterWindowFillCheckAndSave BM_BACnetMasterBareFillAndSave; }
row_bacnet_master_window() { single_row BM_BACnetMasterWindowCreate; }
row_bacnet_master_table() { pair BM_BACnetMasterTableBuild BM_BACnetMasterTableFloor; }
row_modbus_lists() { pair BM_ModbusMasterWindowFillCheckAndSave BM_ModbusMasterBareFillAndSave; }
row_modbus_table() { pair BM_ModbusTableBuild BM_ModbusTableFloor; }
row_ede_import() { pair BM_EdeImport BM_EdeSplitFloor; }
row_bacnet_slave_lists() { pair BM_BACnetSlaveWindowFillCheckAndSave BM_BACnetSlaveBareFillAndSave; }
row_bacnet_slave_table() { pair BM_BACnetSlaveTableBuild BM_BACnetSlaveTableFloor; }
row_ede_export() {
    echo "lines $(pair BM_BACnetSlaveEdeLines BM_BACnetSlaveEdeExportFloor); with the atomic save $(single BM_BACnetSlaveEdeExport) (kept, median of $rounds processes)"
}
row_http_client_file() { pair BM_HttpClientLoadCheckSave BM_HttpClientPugixmlFloor; }
row_http_client_save() { pair BM_HttpClientSave BM_HttpClientSaveFloor; }
row_http_client_window() { pair BM_HttpClientWindowShow BM_HttpClientWindowShowFloor; }
row_http_client_json() { pair BM_HttpClientJsonWrite BM_HttpClientJsonFloor; }

row_mbus_decode() {
    local fields records
    fields=$(bench_fields BM_MBusCopyFloor BM_MBusCopyFloor --benchmark_min_time=0) || { echo "failed: $fields"; return; }
    records=$(field records "$fields")
    echo "$(pair BM_MBusDecodeCorpus BM_MBusCopyFloor "$records" record) ($records records)"
}

row_gsdml_corpus() { pair BM_GsdmlDecodeCorpus BM_GsdmlParseCorpusFloor; }
row_gsdml_synthetic() { pair BM_GsdmlDecodeSynthetic BM_GsdmlParseSyntheticFloor; }
row_gsdml_text_lookup() { single_row BM_GsdmlTextLookup; }

# ---- Benchmarks of their own processes ----

row_catalogue_start() {
    counted BM_ProfinetCatalogueStart/iterations:21 'sprintf("shown %.2fx the start without a catalogue (%.0f ms against %.0f ms); complete %.2fx the bare decoding (%.0f ms after the show against %.0f ms), CPU %.2fx (%.0f ms against %.0f ms)", shown_ratio, shown_ms, shown_without_ms, complete_ratio, complete_ms, decode_ms, complete_cpu_ratio, complete_cpu_ms, decode_cpu_ms)' \
        "; medians of 21 fresh processes of each, in turn; CPU is the process's, every thread, from the show until the catalogue is complete (getrusage); the loader's thread shortens the wall time only where a core is free for it"
}

catalogue_window() {
    counted BM_ProfinetCatalogueWindow/600/iterations:9 'sprintf("first opening %.1f ms (%.1f-%.1f), longest stall %.1f ms; opening again %.1f ms, stall %.1f ms; the bare tree %.1f ms, stall %.1f ms, again %.1f ms", open_ms, open_ms_min, open_ms_max, open_stall_ms, reopen_ms, reopen_stall_ms, bare_open_ms, bare_open_stall_ms, bare_reopen_ms)' \
        "; medians of 9 fresh processes of each (range)"
}
row_catalogue_window_offscreen() { catalogue_window; }
row_catalogue_window_x11() { with_x11 && QT_QPA_PLATFORM=xcb catalogue_window; }

profinet_fresh() {
    counted "BM_ProfinetFresh/$1/iterations:7" 'sprintf("%.2f ms against %.2f ms wall (%.2fx), %.2f ms against %.2f ms CPU (%.2fx)", ms, floor_ms, ratio, cpu_ms, floor_cpu_ms, cpu_ratio)' \
        "; medians of 7 fresh processes of each, in turn, each timing $2 runs after one untimed run; CPU by clock()"
}
row_profinet_device() { profinet_fresh device_build 200; }
row_profinet_network() { profinet_fresh network_save_reload 20; }

row_ftp_client_file() { pair BM_FtpClientLoadCheckSave BM_FtpClientPugixmlFloor; }
row_ftp_client_json() { pair BM_FtpClientJsonWrite BM_FtpClientJsonFloor; }
row_mqtt_rules() { pair BM_MqttRulesWindowFillCheckAndSave BM_MqttRulesBareFillAndSave; }
row_mqtt_json() { pair BM_MqttJsonWrite BM_MqttJsonFloor; }
row_xml_rule() {
    command -v valgrind >/dev/null || { echo "not measured: valgrind is not installed"; return; }
    local counts
    counts=$("$here/xml_rule_ratio.sh" -b "$build") || { echo "failed: xml_rule_ratio.sh"; return; }
    awk 'NR > 1 { printf "%s%s %.3fx (%.1f million against %.1f million)", sep, $1, $4, $2 / 1e6, $3 / 1e6; sep = "; " }
        END { print ": instructions of 20 parses, counted by valgrind --tool=callgrind (bench/xml_rule_ratio.sh)" }' <<<"$counts"
}
row_mbus_network_file() { pair BM_MBusNetworkLoadCountSave BM_MBusNetworkPugixmlFloor; }
row_mbus_image() { pair BM_MBusImageBuild BM_MBusImagePugixmlFloor; }
row_mbus_editor() { pair BM_MBusEditorShow BM_MBusEditorShowFloor; }
row_scan_tree() { pair BM_ScanTreeFill BM_ScanTreeFloor 195.25 "1000 items"; }
row_wireless_take() { pair BM_WirelessTelegramBurst BM_WirelessDecryptDecodeFloor 10000 telegram; }

row_wireless_burst() {
    counted BM_WirelessBurstShown/iterations:3 'sprintf("%d sent, %.0f lost, %.0f received, %.0f meters behind their last telegram; all shown in %.0f ms; longest turn gap %.1f ms against %.1f ms with no telegrams, longest gap between paints %.1f ms; one full paint %.2f ms", sent, lost, received, meters_behind, burst_ms, turn_gap_ms, floor_turn_gap_ms, paint_gap_ms, full_paint_ms)' \
        "; means of three bursts"
}

# ---- The build ----

row_model_build() {
    local other=400 seconds=()
    [ -n "$model" ] || { echo "failed: no PRODUCT_TYPE in $build/CMakeCache.txt"; return; }
    [ "$model" != 400 ] || other=205
    cmake --build "$build" >/dev/null 2>&1 || { echo "failed: the build is not current and does not build"; return; }
    for target in "$other" "$model"; do
        local begin end
        begin=$(date +%s%N)
        { CCACHE_DISABLE=1 cmake -S "$here/.." -B "$build" -DPRODUCT_TYPE="$target" >/dev/null &&
            CCACHE_DISABLE=1 cmake --build "$build" >/dev/null; } 2>>"$bench_log" ||
            { echo "failed: the build of model $target"; return; }
        end=$(date +%s%N)
        seconds+=("$(awk -v ns=$((end - begin)) 'BEGIN { printf "%.1f", ns / 1e9 }')")
    done
    echo "model $other after model $model: ${seconds[0]} s; back to model $model: ${seconds[1]} s (cmake -S . -B BUILD -DPRODUCT_TYPE=N, then cmake --build BUILD, as scripts/run.sh does)"
}

# ---- The run ----

for key in "${selected[@]}"; do
    if [[ $key == *-x11 ]]; then
        start_x11
        break
    fi
done

commit=$(git -C "$here/.." rev-parse --short HEAD 2>/dev/null || echo unknown)
began=$(date +%s)
{
    echo "### Measured $(date '+%Y-%m-%d %H:%M'), commit $commit"
    echo
    echo "$(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')), nice $(nice);" \
        "rounds of each figure beside its floor: $rounds; kept: $kept_iterations iterations untimed, then" \
        "$kept_runs runs of $kept_iterations timed, the median of their means, freed memory kept. CPU, unless a row" \
        "says otherwise: the process's CPU time over the timed iterations (user and system, every thread). Load:" \
        "the 1-minute load average before and after the row."
    echo
    echo "| row | benchmark | figure | load |"
    echo "|---|---|---|---|"
} >"$results"
for key in "${selected[@]}"; do
    for row in "${rows[@]}"; do [ "${row%%|*}" = "$key" ] && label=${row#*|}; done
    before=$(cut -d' ' -f1 /proc/loadavg)
    figure=$("row_${key//-/_}" 2>>"$bench_log" || true)
    after=$(cut -d' ' -f1 /proc/loadavg)
    line="| \`$key\` | $label | $figure | $before-$after |"
    echo "$line"
    echo "$line" >>"$results"
done
echo >>"$results"
echo "Took $((($(date +%s) - began) / 60)) minutes." >>"$results"
echo "Results in $results (took $((($(date +%s) - began) / 60)) minutes)"
