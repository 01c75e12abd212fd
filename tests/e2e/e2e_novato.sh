#!/usr/bin/env bash
# A newcomer's search on the real program: with a hymn live, "c2" and "cantai" typed in the search
# box leave the projector's pixels as they were; Enter in the search box projects the first song
# found; the close button asks first while a song is live, and "Sim" ends the program.
set -euo pipefail
programa=$1
xvfb=$2
source "$(dirname "$0")/comum.sh"

mkdir -p "$tmp/pasta/Musicas" "$tmp/pasta/Harpa"
printf '1. Primeira estrofe tranquila\r\nVoz suave tranquila\r\n\r\nCORO DE VITORIA\r\nVITORIA FINAL\r\n\r\n2. Segunda estrofe serena\r\nVoz serena\r\n' \
  > "$tmp/pasta/Harpa/1 - Hino do Teste.txt"
printf 'Cantai ao Senhor um canto novo\r\nCantai com alegria\r\n' > "$tmp/pasta/Musicas/Cantai ao Senhor.txt"
so_temas_de_cor
inicia_x 1600x900
inicia_programa
espera_janelas
eval "$(xdotool getwindowgeometry --shell "$oper")"
OX=$X; OY=$Y; OW=$WIDTH
projetor=1600x900+1280+0
busca() { # $1 typed over whatever the search box holds
  xdotool mousemove $((OX + 100)) $((OY + 108)) click 1
  sleep 0.2
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
  sleep 1.2
}

busca 'h1'
xdotool key Return
sleep 0.8
titulo=$(le_projetor "$projetor")
echo "projector after Enter in the search box: $titulo"
confere "Enter in the search box projects the hymn found" grep -qi 'HINO' <<<"$titulo"
xdotool key Right
sleep 0.8
tela_estavel "$projetor" "$tmp/antes.png"
estrofe=$(le_projetor "$projetor")
echo "projector on the first stanza: $estrofe"
confere "Right steps to the first stanza" grep -qi 'tranquila' <<<"$estrofe"
for texto in c2 cantai; do
  busca "$texto"
  tela_estavel "$projetor" "$tmp/depois.png"
  diferentes=$(compare -metric AE "$tmp/antes.png" "$tmp/depois.png" null: 2>&1 || true)
  confere "typing '$texto' in the search box leaves the projector as it was" [ "$diferentes" = 0 ]
done
xdotool key Return
sleep 0.8
cantai=$(le_projetor "$projetor")
echo "projector after Enter on 'cantai': $cantai"
confere "Enter shows the song found" grep -qi 'CANTAI' <<<"$cantai"

xdotool mousemove $((OX + OW - 22)) $((OY + 15)) click 1
sleep 1.5
confere "the close button asks first while a song is live" kill -0 "$qpid"
confere "the projector stays up meanwhile" xdotool search --onlyvisible --name '^Quelvana - Proje'
xdotool key Return # "Sim"
for _ in $(seq 1 30); do kill -0 "$qpid" 2>/dev/null || break; sleep 0.2; done
confere "answering Sim ends the program" bash -c "! kill -0 $qpid 2>/dev/null"
echo "$passou passed, $falhou failed"
[ "$falhou" = 0 ]
