#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it installs what is
# missing with apt-get; otherwise it prints the apt-get line and fails.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
    libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
