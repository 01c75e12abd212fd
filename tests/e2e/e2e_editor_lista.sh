#!/usr/bin/env bash
# A song typed in the editor on the real program: "Adicionar Música" → "Digitar ou colar a letra
# manualmente", title and lyrics typed, "Salvar"; found by a word of its lyrics; "Por na Lista"
# puts it in the event list; shown from there, its title and then its first stanza are read back
# from the projector (OCR).
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

mkdir -p "$tmp/pasta/Musicas"
printf 'Primeira\r\n' > "$tmp/pasta/Musicas/A Primeira.txt"
so_temas_de_cor
inicia_x 1600x900
inicia_programa
espera_janelas

janela() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
espera_janela() { # the window whose title matches $1
  local w=""
  for _ in $(seq 1 50); do w=$(janela "$1"); [ -n "$w" ] && break; sleep 0.1; done
  echo "$w"
}

eval "$(xdotool getwindowgeometry --shell "$oper")"
OX=$X; OY=$Y
# "Adicionar Música" (below the song list), then the second entry of its menu.
xdotool mousemove $((OX + 16 + 70)) $((OY + 70 + 541)) click 1
sleep 0.5
xdotool key Down Down Return
editor=$(espera_janela 'Quelvana - Editar')
confere "the editor opens" test -n "$editor"
sleep 0.4
xdotool type --delay 40 'Cantico do Teste'
xdotool key Tab Tab
xdotool type --delay 30 'Louvamos com alegria serena'
xdotool key Return
xdotool type --delay 30 'nesta manha de sol'
xdotool key Return Return
xdotool type --delay 30 'Segunda estrofe cantada'
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove $((X + 756)) $((Y + 567)) click 1 # "Salvar"
sleep 0.8
confere "the song was written" test -f "$tmp/pasta/Musicas/Cantico do Teste.txt"
confere "the editor closed" test -z "$(janela 'Quelvana - Editar')"

# Found by a word of its lyrics.
xdotool mousemove $((OX + 100)) $((OY + 108)) click 1
xdotool key ctrl+a
xdotool type --delay 40 'serena'
sleep 1.2
xdotool key Down
sleep 0.2
xdotool mousemove $((OX + 16 + 269)) $((OY + 70 + 505)) click 1 # "Por na Lista"
lista=$(espera_janela 'Lista de louvores')
confere "the event list opens" test -n "$lista"
sleep 0.5
confere "the entry is saved at once" grep -q 'Cantico do Teste' "$tmp/pasta/Dados/agenda.dat"

# Shown from the event list: "Exibir".
eval "$(xdotool getwindowgeometry --shell "$lista")"
xdotool mousemove $((X + 150)) $((Y + 494)) click 1
sleep 1
titulo=$(le_projetor 1600x900+1280+0)
xdotool key Down
sleep 1
estrofe=$(le_projetor 1600x900+1280+0)
echo "title: $titulo"
echo "stanza: $estrofe"
confere "the title is projected" grep -qi 'CANTICO DO TESTE' <<<"$titulo"
confere "Down shows the first stanza" grep -qi 'com alegria serena' <<<"$estrofe"

echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
