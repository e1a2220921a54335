#!/usr/bin/env bash
# Installs what is needed, builds Dovudor and starts it; any argument is passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j2 --target dovudor
exec ./build/dovudor "$@"
