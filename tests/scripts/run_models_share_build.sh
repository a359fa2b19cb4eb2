#!/usr/bin/env bash
# scripts/run.sh for two models, with cmake and the set-up replaced by stand-ins that note what they were asked:
# both models must be configured and built in the one release build tree (so that the second one compiles only
# main() and links), each with its own model number, and each program must land in its model's own folder.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/scripts/run.sh" "$work/tree/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/setup.sh"
# The stand-in cmake notes its arguments; a build makes a program file that names the model configured last.
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$CALLS"
if [ "$1" = --build ]; then
    mkdir -p "$2/src"
    printf '#!/bin/sh\necho %s\n' "$(cat "$2/model")" >"$2/src/tessaran"
    chmod +x "$2/src/tessaran"
else
    while [ $# -gt 0 ]; do
        case $1 in
            -B) build=$2; shift ;;
            -DPRODUCT_TYPE=*) model=${1#-DPRODUCT_TYPE=} ;;
        esac
        shift
    done
    mkdir -p "$build"
    echo "$model" >"$build/model"
fi
STUB
chmod +x "$work/bin/cmake" "$work/tree/scripts/setup.sh"

export CALLS=$work/calls TESSARAN_HOME=$work/home PATH=$work/bin:$PATH QT_QPA_PLATFORM=offscreen
for model in 205 400; do
    PRODUCT_TYPE=$model "$work/tree/scripts/run.sh" >/dev/null
done

fail() { echo "$*" >&2; cat "$CALLS" >&2; exit 1; }
trees=$(grep -oE '(-B|--build) [^ ]+' "$CALLS" | awk '{print $2}' | sort -u)
[ "$(echo "$trees" | wc -l)" -eq 1 ] || fail "the models were built in more than one tree: $trees"
[ "$(grep -c -- '-DCMAKE_BUILD_TYPE=Release' "$CALLS")" -eq 2 ] || fail "not both configured for release"
for model in 205 400; do
    [ "$("$TESSARAN_HOME/model-$model/tessaran")" = "$model" ] || fail "model-$model holds no program of model $model"
done
echo "both models built in $trees"
