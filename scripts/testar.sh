#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, window and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
cd build && ctest --output-on-failure --timeout 300
