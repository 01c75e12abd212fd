#!/usr/bin/env bash
# The real program against a reference server that takes every request and never answers: the
# lyrics window, mid-search, closes with Escape within a second, and "Verificar Atualizações"
# leaves the operator window answering; the program lives on.
set -euo pipefail
programa=$1
xvfb=$2
servidor=$3
source "$(dirname "$0")/comum.sh"
source "$(dirname "$0")/servidor.sh"

mkdir -p "$tmp/servicos/letras"
inicia_servidor --hostil mudo
mkdir -p "$tmp/cfg/Zentavo/Quelvana"
{
  echo '[HKCU\Software\Zentavo\Quelvana]'
  for chave in SiteFabricante ServicoBuscaWeb SiteLetras SiteLetras2; do
    echo "\"$chave\"=\"$site\""
  done
} > "$tmp/cfg/Zentavo/Quelvana/registro.reg"

inicia_x 1600x900
inicia_programa
oper=$(espera_operador)
confere "the operator window opens" test -n "$oper"
eval "$(xdotool getwindowgeometry --shell "$oper")"
OX=$X; OY=$Y

# "Adicionar Música" -> "Puxar letra da internet": the site probe already waits on the server.
xdotool mousemove $((OX + 86)) $((OY + 611)) click 1
sleep 0.5
xdotool key Down Return
busca=$(espera_janela 'Busca por letras' 50)
confere "the lyrics window opens" test -n "$busca"
xdotool type --delay 30 'maravilhado'
xdotool key Return
sleep 1.5
xdotool windowfocus "$busca" 2>/dev/null || true
inicio=$(date +%s%N)
xdotool key Escape
fechou=""
for _ in $(seq 1 20); do
  [ -z "$(janela 'Busca por letras')" ] && { fechou=$(( ($(date +%s%N) - inicio) / 1000000 )); break; }
  sleep 0.05
done
confere "Escape closes the lyrics window mid-search within 1 s (${fechou:-never} ms)" \
  test -n "$fechou" -a "${fechou:-9999}" -lt 1000
confere "the program is alive" kill -0 "$qpid"

# "Verificar Atualizações" waits on the server; the operator window goes on answering meanwhile:
# a search typed changes the song list at once.
xdotool mousemove $((OX + 979 - 150 + 28)) $((OY + 14)) click 1 # "Ajuda"
sleep 0.3
xdotool key Down Down Return # "Verificar Atualizações"
sleep 0.5
lista="356x200+$((OX + 16))+$((OY + 128))"
import -window root -crop "$lista" +repage "$tmp/lista1.png"
xdotool mousemove $((OX + 100)) $((OY + 108)) click 1
xdotool key ctrl+a
xdotool type --delay 30 'zzzz'
sleep 1
import -window root -crop "$lista" +repage "$tmp/lista2.png"
confere "the song list answers while the update check waits" \
  test "$(compare -metric AE "$tmp/lista1.png" "$tmp/lista2.png" null: 2>&1 || true)" != 0
confere "the program is alive" kill -0 "$qpid"

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
