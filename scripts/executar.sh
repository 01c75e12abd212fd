#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelvana. The data folder is QUELVANA_PASTA when
# set, else the user's data folder (filled with the sample songs on the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target quelvana
exec ./build/src/quelvana "$@"
