#!/usr/bin/env bash
# Builds the program for release and starts it from the model's own program folder, outside the build tree, so
# that its settings, projects, firmware and language files survive rebuilds and clean checkouts. Every model has a
# folder of its own: PRODUCT_TYPE=9 scripts/run.sh builds and starts model 9; without it, the delivered model 205.
# All models share one release build (build/release): the system's library is compiled once, and only the program's
# main(), which names the model, is compiled again for another model, so a further model takes a compile and a link.
# The folder is ${TESSARAN_HOME:-${XDG_DATA_HOME:-~/.local/share}/Tessaran}/model-<type>; the program file is
# copied there at each run and MASTER, PROJECTS and LANGUAGE are made beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

product_type=${PRODUCT_TYPE:-205}
if ! [[ $product_type =~ ^[0-9]+$ ]]; then
    echo "PRODUCT_TYPE must be a model number, such as 205." >&2
    exit 1
fi
build_dir=build/release
program_dir=${TESSARAN_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Tessaran}/model-$product_type

scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARAN_TESTS=OFF ${CMAKE_ARGS:-} \
    -DPRODUCT_TYPE="$product_type"
cmake --build "$build_dir"

mkdir -p "$program_dir"
install -m 755 "$build_dir/src/tessaran" "$program_dir/tessaran"
echo "Model $product_type runs from $program_dir"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "The program is built ($program_dir/tessaran) but there is no display to show it on." >&2
    echo "Run it from a desktop session, or set DISPLAY." >&2
    exit 1
fi
exec "$program_dir/tessaran" "$@"
