#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, window and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
(cd build && ctest --output-on-failure --timeout 300)

# The unit tests and the fuzz corpora once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the end-to-end tests, which run the whole program under Xvfb, stay
# with the normal build). Leaks are not checked: the toolkit keeps some memory until exit.
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVANA_SANITIZE=ON -DQUELVANA_BENCH=OFF
cmake --build build-san -j2
cd build-san && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --timeout 600 -E '^e2e_'

