#!/usr/bin/env bash
# Installs what is needed, builds Dovudor with its tests and runs the whole suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVUDOR_BUILD_TESTS=ON
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2 --timeout 600
