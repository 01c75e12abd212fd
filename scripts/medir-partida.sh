#!/usr/bin/env bash
# Times the program's start from outside, as an operator sees it, and reads its memory: the
# program is started on a copy of nothing but N synthetic songs (build/bench/gerar_biblioteca)
# under the two-screen Xvfb; "start" is from the exec to the first painting of the operator window
# (the program writes that moment with QUELVANA_MARCA_PARTIDA=1); the resident memory is read
# once the program has been idle for a few seconds (the library read into memory by then).
#   bash scripts/medir-partida.sh [SONGS] [RUNS]      (default 10000 songs, 5 runs)
# The lyrics copy kept between runs is made by the first run and used by the others; with
# SEM_COPIA=1 it is removed before every run (each run then reads every song, as a first start).
# With TEMAS=cor only colour themes are in the rotation (by default the start theme is drawn at
# random among colour and picture themes, and a picture theme holds its picture twice: as decoded
# and stretched to the projector).
# With FIGURAS_NOVAS=N the pictures folder also holds N photos (1600 x 1200) without thumbnails
# at every start, so the thumbnails are made while the program starts.
# Prints each run and the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
musicas=${1:-10000}
vezes=${2:-5}
programa=${PROGRAMA:-build/src/quelvana}
xvfb=scripts/xvfb-duas-telas.sh
source tests/e2e/comum.sh
mkdir -p "$tmp/pasta/Musicas"
[ "$musicas" -gt 0 ] && build/bench/gerar_biblioteca "$musicas" "$tmp/pasta/Musicas" >/dev/null
novas=${FIGURAS_NOVAS:-0}
if [ "$novas" -gt 0 ]; then
  mkdir -p "$tmp/pasta/Imagens"
  convert -size 1600x1200 gradient:navy-orange -quality 90 "$tmp/foto.jpg"
  for i in $(seq 1 "$novas"); do cp "$tmp/foto.jpg" "$tmp/pasta/Imagens/foto$i.jpg"; done
fi
inicia_x 1920x1080
partidas=(); memorias=()
for v in $(seq 1 "$vezes"); do
  rm -rf "$tmp/cfg" "$tmp/data"
  [ "${SEM_COPIA:-0}" = 1 ] && rm -rf "$tmp/cache"
  [ "$novas" -gt 0 ] && rm -rf "$tmp/pasta/Imagens/Mini"
  [ "${TEMAS:-}" = cor ] && so_temas_de_cor
  servicos_locais
  t0=$(date +%s%N)
  QUELVANA_MARCA_PARTIDA=1 QUELVANA_PASTA="$tmp/pasta" XDG_CONFIG_HOME="$tmp/cfg" \
    XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" QT_QPA_PLATFORM=xcb "$programa" \
    >"$tmp/log" 2>&1 &
  qpid=$!
  for _ in $(seq 1 200); do grep -q '^operador pintado' "$tmp/log" && break; sleep 0.05; done
  t1=$(awk '/^operador pintado/ {print $3; exit}' "$tmp/log")
  [ -n "$t1" ] || { cat "$tmp/log"; echo "the operator window was never painted"; exit 1; }
  # Idle: the CPU time stops growing (the library is read in slices after the window is up).
  cpu() { awk '{print $14 + $15}' "/proc/$qpid/stat"; }
  for _ in $(seq 1 40); do a=$(cpu); sleep 0.5; [ $(($(cpu) - a)) -le 1 ] && break; done
  sleep 3
  rss=$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$qpid/status")
  ms=$(( (t1 - t0) / 1000000 ))
  echo "run $v: operator window painted after $ms ms, resident memory $rss MB"
  partidas+=("$ms"); memorias+=("$rss")
  kill "$qpid"; wait "$qpid" 2>/dev/null || true; qpid=""
done
mediana() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
[ "$novas" -gt 0 ] && echo "thumbnails made in the last run: $(ls "$tmp/pasta/Imagens/Mini" | wc -l)"
echo "$musicas songs, $novas new pictures: start median $(mediana "${partidas[@]}") ms, memory median $(mediana "${memorias[@]}") MB"
