#!/usr/bin/env bash
# The build's configuration knows the 94 models (product types 0-27, 100-131, 200-231, 300 and 400) and refuses
# any other product type, naming it, before it builds anything.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmake=${CMAKE:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

expected=$({ seq 0 27; seq 100 131; seq 200 231; echo 300; echo 400; } | paste -sd';')
cat >"$work/list.cmake" <<LIST
include("$source_dir/cmake/ProductTypes.cmake")
tessaran_product_types(types ranges)
message("\${types}")
LIST
listed=$("$cmake" -P "$work/list.cmake" 2>&1)
[ "$listed" = "$expected" ] || fail "the configuration knows the models $listed"

for model in 77 28 99 132 199 232 299 301 401 -1 077 205.0 abc ""; do
    if "$cmake" -S "$source_dir" -B "$work/build" -G Ninja -DPRODUCT_TYPE="$model" >"$work/out" 2>&1; then
        fail "the product type '$model' was configured"
    fi
    # CMake wraps the message over lines.
    said=$(tr -s ' \n' '  ' <"$work/out")
    refusal="PRODUCT_TYPE \"$model\" is not a model of this program: the models are the product types 0-27,"
    refusal+=" 100-131, 200-231, 300, 400."
    [[ $said == *"$refusal"* ]] || fail "the product type '$model' was refused without naming it: $said"
done
echo "the 94 models are known and 14 other product types refused"
