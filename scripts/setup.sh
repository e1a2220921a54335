#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Dovudor needs.
# Safe to run again: when everything is present it does nothing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config ninja-build clang-format
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
  libpugixml-dev libzip-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 fontconfig
  # fonts drawn to the office fonts' metrics, so that slides break their lines as their authors
  # saw them; Noto CJK (about 56 MB to fetch, 10 s to install) draws East Asian decks
  fonts-crosextra-carlito fonts-crosextra-caladea fonts-noto-cjk
  xvfb xauth
  dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
