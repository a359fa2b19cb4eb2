#!/usr/bin/env bash
# Makes sure the Debian packages that build and test the program are installed, and the packages named as arguments
# (fuzz.sh names clang). As root it installs what is missing; otherwise it names the packages and stops. On a
# system without Debian's package tools it installs nothing: README.md names the packages of other systems.
set -euo pipefail

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "No apt here: install the packages that README.md names for this system; the build says what it misses." >&2
    exit 0
fi

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-serialport-dev libpugixml-dev libpcre2-dev libssl-dev
    libgtest-dev libbenchmark-dev openssl
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
