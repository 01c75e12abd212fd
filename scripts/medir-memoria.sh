#!/usr/bin/env bash
# Reads the program's memory from outside, as the operating system counts it: the program is
# started on a program folder holding nothing but N synthetic songs (build/bench/gerar_biblioteca)
# under the two-screen Xvfb, with the machine's SWORD modules as they are, and 10 seconds after
# the exec its proportional set size (PSS: each shared page divided among the processes that map
# it) is read from /proc/PID/smaps_rollup, with the resident memory and the private memory (the
# pages no other process maps: what the program alone costs, whatever else runs beside it; PSS
# and the resident memory count the shared libraries' pages too, PSS divided among the programs
# that map them at that moment). With PARTES=1 the last run's mappings are also summed
# by what they are (the heap and anonymous memory, each library, the fonts, fontconfig's cache,
# the X server's shared images), PSS and private dirty memory in KB.
#   bash scripts/medir-memoria.sh [SONGS] [RUNS]      (default 5000 songs, 3 runs)
# Environment: PROGRAMA (default build/src/quelvana), APOS (seconds after the exec, default 10),
# TEMAS=cor (only colour themes in the rotation: by default the start theme is drawn at random
# among colour and picture themes, and a picture theme holds its picture twice),
# REMOTO=1 (the remote control on, as left on at the last close), QUELVANA_SWORD (the SWORD
# library folders, empty for none; by default the machine's).
# Prints each run and the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
musicas=${1:-5000}
vezes=${2:-3}
apos=${APOS:-10}
programa=${PROGRAMA:-build/src/quelvana}
xvfb=scripts/xvfb-duas-telas.sh
source tests/e2e/comum.sh
mkdir -p "$tmp/pasta/Musicas"
[ "$musicas" -gt 0 ] && build/bench/gerar_biblioteca "$musicas" "$tmp/pasta/Musicas" >/dev/null
inicia_x 1920x1080
partes() { # $1 an smaps file: KB of PSS and of private dirty memory by what the mapping is
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
      n = $6
      if (n == "" || n == "[heap]") k = "heap and anonymous memory"
      else if (n ~ /^\[/) k = n
      else if (n ~ /\.(ttf|otf|pfb|ttc)$/) k = "font files"
      else if (n ~ /fontconfig/) k = "fontconfig cache"
      else if (n ~ /^\/(SYSV|dev\/shm)/ || n ~ /memfd:/) k = "shared memory (X images)"
      else if (n ~ /\.so/) { sub(/.*\//, "", n); sub(/\.so.*/, "", n); k = n }
      else { sub(/.*\//, "", n); k = n }
      next
    }
    /^Pss:/ { pss[k] += $2 }
    /^Private_Dirty:/ { suja[k] += $2 }
    END { for (k in pss) if (pss[k] >= 64) printf "%8d %8d  %s\n", pss[k], suja[k], k }
  ' "$1" | sort -rn
}
pss=(); rss=(); uss=()
for v in $(seq 1 "$vezes"); do
  rm -rf "$tmp/cfg" "$tmp/data"
  [ "${TEMAS:-}" = cor ] && so_temas_de_cor
  servicos_locais
  if [ "${REMOTO:-0}" = 1 ]; then
    porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    printf '"RemotoAtivo"="1"\n"RemotoPorta"="%s"\n"RemotoPin"="135790"\n' "$porta" \
      >> "$tmp/cfg/Zentavo/Quelvana/registro.reg"
  fi
  QUELVANA_PASTA="$tmp/pasta" XDG_CONFIG_HOME="$tmp/cfg" XDG_DATA_HOME="$tmp/data" \
    XDG_CACHE_HOME="$tmp/cache" QT_QPA_PLATFORM=xcb "$programa" >"$tmp/log" 2>&1 &
  qpid=$!
  sleep "$apos"
  kill -0 "$qpid" 2>/dev/null || { cat "$tmp/log"; echo "the program ended before it was measured"; exit 1; }
  p=$(awk '/^Pss:/ {print int($2 / 1024 + 0.5)}' "/proc/$qpid/smaps_rollup")
  r=$(awk '/^Rss:/ {print int($2 / 1024 + 0.5)}' "/proc/$qpid/smaps_rollup")
  u=$(awk '/^Private_(Clean|Dirty):/ {s += $2} END {print int(s / 1024 + 0.5)}' "/proc/$qpid/smaps_rollup")
  [ "${PARTES:-0}" = 1 ] && cp "/proc/$qpid/smaps" "$tmp/smaps"
  echo "run $v: PSS $p MB, resident $r MB, private $u MB, ${apos} s after the start"
  pss+=("$p"); rss+=("$r"); uss+=("$u")
  kill "$qpid"; wait "$qpid" 2>/dev/null || true; qpid=""
done
mediana() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
if [ "${PARTES:-0}" = 1 ]; then
  echo "     PSS  private dirty (KB), the last run"
  partes "$tmp/smaps"
fi
echo "$musicas songs: PSS median $(mediana "${pss[@]}") MB, resident median" \
  "$(mediana "${rss[@]}") MB, private median $(mediana "${uss[@]}") MB"
