#!/usr/bin/env bash
# Configures and builds one configuration. Usage: build.sh [--sanitize]
# The build goes to build/ (build-sanitize/ with --sanitize).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build"
flags=(-DCORVALE_SANITIZE=OFF)
if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build-sanitize"
    flags=(-DCORVALE_SANITIZE=ON)
fi
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
