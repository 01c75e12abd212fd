#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelvana. The data folder is QUELVANA_PASTA when
# set, else the user's data folder (filled with the sample songs on the first run).
# Only the program is built: nothing the tests or the benchmarks need is installed or configured.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh programa
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVANA_TESTES=OFF -DQUELVANA_BENCH=OFF >/dev/null
cmake --build build -j2 --target quelvana
exec ./build/src/quelvana "$@"
