#!/usr/bin/env bash
# The program links pugixml's archive where the system has one and its shared library where the system ships only
# that (as Fedora does). The real project is configured twice against stand-in pugixml packages (CMake package files
# naming libraries that need not exist: nothing is built), and the program's link line must name the archive with
# the first and the shared library with the second.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmake=${CMAKE:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# A pugixml package in FOLDER with the targets of pugixml 1.11 and later: pugixml::shared, pugixml::pugixml (which
# stands for the shared one) and, with "archive", pugixml::static.
package() {
    local folder=$1
    mkdir -p "$folder"
    cat >"$folder/pugixml-config.cmake" <<PACKAGE
add_library(pugixml::shared SHARED IMPORTED)
set_target_properties(pugixml::shared PROPERTIES IMPORTED_LOCATION "$folder/libpugixml.so.1")
add_library(pugixml::pugixml INTERFACE IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_LINK_LIBRARIES pugixml::shared)
PACKAGE
    if [ "${2:-}" = archive ]; then
        cat >>"$folder/pugixml-config.cmake" <<PACKAGE
add_library(pugixml::static STATIC IMPORTED)
set_target_properties(pugixml::static PROPERTIES IMPORTED_LOCATION "$folder/libpugixml.a")
PACKAGE
    fi
}

# The pugixml libraries on the program's link line, one a line.
linked_pugixml() {
    "$cmake" -S "$source_dir" -B "$work/build" -G Ninja -DTESSARAN_TESTS=OFF -Dpugixml_DIR="$1" >"$work/out" 2>&1 ||
        fail "the project was not configured with the package in $1: $(cat "$work/out")"
    ninja -C "$work/build" -t commands tessaran | tail -1 | tr ' ' '\n' | grep libpugixml || true
}

package "$work/both" archive
package "$work/shared-only"
linked=$(linked_pugixml "$work/both")
[ "$linked" = "$work/both/libpugixml.a" ] || fail "with the archive at hand the program links: ${linked:-no pugixml}"
linked=$(linked_pugixml "$work/shared-only")
[ "$linked" = "$work/shared-only/libpugixml.so.1" ] ||
    fail "without the archive the program links: ${linked:-no pugixml}"
echo "the archive is linked where it exists, the shared library otherwise"
