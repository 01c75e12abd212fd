#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer: builds the targets with clang (and
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz, then runs each target for
# SECONDS (default 60) starting from its committed corpus. New inputs go to a working corpus in
# build-fuzz; a crash is saved in fuzz/achados/ and stops the run with an error.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   (no TARGET: every fuzz/fuzz_*.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh fuzz
segundos=${1:-60}
shift || true
alvos=("$@")
# By default every target in fuzz/ (one fuzz_*.cpp each), so a new one is never left out.
if [ ${#alvos[@]} -eq 0 ]; then
  for fonte in fuzz/fuzz_*.cpp; do alvos+=("$(basename "$fonte" .cpp)"); done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELVANA_FUZZ=ON -DQUELVANA_TESTES=OFF -DQUELVANA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${alvos[@]}"

mkdir -p fuzz/achados
# Files written by the targets go to memory, so that saving (with its sync) costs nothing.
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TMPDIR=/dev/shm
for alvo in "${alvos[@]}"; do
  trabalho="build-fuzz/corpus/$alvo"
  mkdir -p "$trabalho"
  echo "== $alvo: $segundos s"
  "build-fuzz/fuzz/$alvo" "$trabalho" "fuzz/corpus/$alvo" -max_total_time="$segundos" \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="fuzz/achados/$alvo-" \
    -print_final_stats=1 2>&1 | grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)|ERROR|SUMMARY|Test unit written" || true
  if ls fuzz/achados/"$alvo"-* >/dev/null 2>&1; then
    echo "$alvo: found something, see fuzz/achados/"; exit 1
  fi
done
