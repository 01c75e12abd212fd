#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, window and end-to-end), then proves
# the install on a fresh minimal Debian 12 (scripts/sistema-novo.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVANA_TESTES=ON -DQUELVANA_BENCH=ON
cmake --build build -j2
(cd build && ctest --output-on-failure --timeout 300)

# The unit tests and the fuzz corpora once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the end-to-end tests, which run the whole program under Xvfb, stay
# with the normal build). Leaks are not checked: the toolkit keeps some memory until exit.
# QUELVANA_SANITIZADORES=0 leaves this out (the fresh-system check does, to stay short).
if [ "${QUELVANA_SANITIZADORES:-1}" != 0 ]; then
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVANA_SANITIZE=ON -DQUELVANA_BENCH=OFF
  cmake --build build-san -j2
  (cd build-san && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure --timeout 600 -E '^(e2e_|tst_pacote)')
fi

# Both README commands on a fresh minimal Debian 12 made for the purpose (not inside it: the
# check itself runs there the parts of this command that need the packages).
if [ "${QUELVANA_SISTEMA_NOVO:-}" != dentro ]; then
  bash scripts/sistema-novo.sh
fi
