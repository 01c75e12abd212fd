#!/usr/bin/env bash
# Builds the Debian package of Quelvana: build-pacote/quelvana_<version>_<arch>.deb.
# Install it with: sudo apt-get install ./build-pacote/quelvana_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh programa
cmake -S . -B build-pacote -DCMAKE_BUILD_TYPE=Release -DQUELVANA_TESTES=OFF -DQUELVANA_BENCH=OFF >/dev/null
cmake --build build-pacote -j2 --target quelvana
(cd build-pacote && cpack -G DEB >/dev/null)
ls build-pacote/quelvana_*.deb
