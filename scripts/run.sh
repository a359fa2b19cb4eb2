#!/usr/bin/env bash
# Builds the program for release and starts it from its build folder, which is the program folder: MASTER,
# PROJECTS and LANGUAGE are made beside it. Pass -DPRODUCT_TYPE=N in CMAKE_ARGS to build another model.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARAN_TESTS=OFF ${CMAKE_ARGS:-}
cmake --build build/release

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "The program is built (build/release/src/tessaran) but there is no display to show it on." >&2
    echo "Run it from a desktop session, or set DISPLAY." >&2
    exit 1
fi
exec build/release/src/tessaran "$@"
